#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace fl {

class TutorialManager;
class TutorialUi;

// The hint at what a level brings that is new: once the opening flight is over (and no tutorial step
// is up), the first time the level is opened it puts a ring and a tapping finger on the new thing
// (the camera stays where the player has it) and says a line in
// the tutorial's box, whose "Skip" puts it away; it goes by itself after ShowSeconds. Seen once per
// level of the list (kept in the save); "Replay tutorial" brings the hints back.
// Raises and listens to no events.
class LevelHint : public Component {
  public:
    static constexpr float ShowSeconds = 8.0f;

    void Configure(std::string text, glm::vec3 at);
    bool Showing() const { return _state == State::Showing; }
    void Dismiss();

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    enum class State { Waiting, Showing, Done };
    void Show(int levelIndex);

    std::string _text;
    glm::vec3 _at{0.0f};
    State _state = State::Waiting;
    double _shownAt = 0;
    Ref<TutorialUi> _view;
    Ref<TutorialManager> _tutorial;
    Ref<GameObject> _pointer;
};

}  // namespace fl
