#pragma once
#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace fl {

// Clicks when a touch that began on it ends on it while it is interactable.
class Button : public Selectable {
  public:
    using Listener = std::function<void()>;
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // Played on every click unless the UI's sounds are muted (UiSystem::SetSoundsMuted).
    void SetClickSound(std::function<void()> play) { clickSound_ = std::move(play); }
    // Runs the listeners as a click would (scripts, the autoplayer); does nothing when not interactable.
    void Click();

    void OnRelease(const Touch& touch, bool over, bool canceled) override;

  private:
    std::vector<Listener> listeners_;
    std::function<void()> clickSound_;
};

}  // namespace fl
