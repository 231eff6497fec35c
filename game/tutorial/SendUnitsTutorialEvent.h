#pragma once
#include "engine/core/Ref.h"
#include "game/tutorial/TutorialEvent.h"

namespace fl {

// The step "send a squad": a finger slides from the step (a spot) to `_endPosition` (an enemy) over
// and over once the camera is there; done by any attack command. Spots move with the front line and
// enemies fall, so each showing starts at the spot nearest the designed place and ends on the live enemy
// of the current stage nearest the designed end. Listens to PlayerDidCommand while shown.
class SendUnitsTutorialEvent : public TutorialEvent {
  public:
    void ConfigureFinger(GameObject* finger, GameObject* endPosition) {
        _finger = finger;
        _endPosition = endPosition;
    }
    GameObject* Finger() const { return _finger.Get(); }
    GameObject* EndPosition() const { return _endPosition.Get(); }
    bool FingerSliding() const { return _fingerTween.IsActive(); }

    void CompleteStage() override;
    bool CanShow() const override;
    bool AlreadyDone() const override;
    void Show() override;

    void OnPlayerDidCommand();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCameraPulled() override;

  private:
    void FollowSpotAndEnemy();

    Ref<GameObject> _finger;
    Ref<GameObject> _endPosition;
    glm::vec3 _fingerStart{0.0f};  // local: each showing slides from the spot again
    bool _designKnown = false;
    glm::vec3 _designedStart{0.0f}, _designedEnd{0.0f};
    TweenHandle _fingerTween;
};

}  // namespace fl
