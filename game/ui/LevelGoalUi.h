#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UiText.h"

namespace fl {

// The plate a level opens with: its number and name, and what wins it. It comes up as the level is
// laid out, stays while the camera flies in and a moment more (real time), and takes no touch, so the
// map under it stays in play. It lives on an object that stays active and shows its `panel` child.
// Listens to LevelInitialized and DeinitializeLevel.
class LevelGoalUi : public Component {
  public:
    static constexpr float ShownSeconds = 4.0f;

    void Configure(GameObject* panel, UiText* title, UiText* goal) {
        _panel = panel;
        _title = title;
        _goal = goal;
    }
    static std::string TitleText(int levelNumber, const std::string& levelName);
    static std::string GoalText(int stages);
    bool IsShown() const;
    std::string Title() const { return _title ? _title->Text() : std::string(); }
    std::string Goal() const { return _goal ? _goal->Text() : std::string(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnLevelInitialized();
    void Hide();

    Ref<GameObject> _panel;
    Ref<UiText> _title;
    Ref<UiText> _goal;
    TweenHandle _hide;
};

}  // namespace fl
