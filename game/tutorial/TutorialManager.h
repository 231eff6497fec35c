#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/base/Singleton.h"

namespace fl {

class TutorialEvent;
class TutorialUi;

// Leads a new player through the steps placed on the level's map, one at a time: picks the step of
// the stored TutorialStage, shows it once it may be shown, and advances and saves the stage when the
// step is done. The stage is the player's progress through the steps across levels and restarts. A won
// level's banner is left alone: a step still waiting goes, to come back when the level is played again.
// Raises TutorialStageCompleted; listens to LevelCompleted and DeinitializeLevel.
class TutorialManager : public Singleton<TutorialManager> {
  public:
    void SetView(TutorialUi* view);
    void SetDisableTutorial(bool disable) { _disableTutorial = disable; }

    // At the end of every map initialisation: gathers the map's steps and shows the stored one.
    void StartTutorial();
    void CompleteTutorialStage();
    bool IsTutorialCompleted() const;
    int GetMaxStage() const { return static_cast<int>(_tutorials.size()); }
    // Ends the tutorial for good: the stage goes past the last step.
    void SkipTutorial();
    // Forgets the current step; the stored stage stays.
    void StopTutorial();
    void ShowCurrentTutorial();
    // Back to the first step from the next level start on.
    void ReplayTutorial();

    TutorialEvent* CurrentTutorialEvent() const { return _currentTutorialEvent.Get(); }
    TutorialUi* View() const { return _view.Get(); }
    const std::vector<Ref<TutorialEvent>>& Tutorials() const { return _tutorials; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void OnDeinitializeLevel();
    void HideCurrent();

    std::vector<Ref<TutorialEvent>> _tutorials;
    bool _disableTutorial = false;
    Ref<TutorialEvent> _currentTutorialEvent;
    Ref<TutorialUi> _view;
};

}  // namespace fl
