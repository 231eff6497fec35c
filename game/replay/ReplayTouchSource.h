#pragma once
#include <memory>
#include <set>

#include "engine/input/ScriptedTouchSource.h"
#include "game/base/ContentReport.h"
#include "game/replay/ReplayScript.h"

namespace fl {

// Plays a replay script as a finger would. Touch steps go out at their frames; a tap finds the Button
// whose object has the step's name in the loaded scenes when its frame comes, puts a finger down on the
// button's centre and lifts it the next frame, so the UI routes it like a real tap. A name that cannot
// be tapped is reported with the script's file and line and the replay goes on. Without a window, a
// screen step also sizes the UI and the main camera, so positions mean what they meant when recorded.
// An interrupt cancels every touch as the touch input does when the app comes back to the front.
class ReplayTouchSource : public TouchSource {
  public:
    // Problems go to `problems`, which the caller may keep: the touch input owns this source.
    explicit ReplayTouchSource(const ReplayScript& script,
                               std::shared_ptr<ContentReport> problems = std::make_shared<ContentReport>());

    void Collect(uint64_t frame, std::vector<TouchEvent>& out) override;
    void Reset() override { down_.clear(); }

    // Taps that found no button, each logged as an error when it happened.
    const ContentReport& Problems() const { return *problems_; }

    // Taps use fingers from here up, clear of the fingers scripts and recordings name.
    static constexpr int kTapFingerBase = 10;

  private:
    void Tap(uint64_t frame, const ReplayScript::Step& step);
    void ApplyScreen();
    void Problem(const ReplayScript::Step& step, const std::string& text);

    std::string file_;
    std::vector<ReplayScript::Step> steps_;  // by frame, in file order within a frame
    size_t next_ = 0;
    ScriptedTouchSource touches_;
    std::set<int> down_;
    glm::ivec2 screen_{0};  // from the latest screen step; zero before any
    bool screenWarned_ = false;
    std::shared_ptr<ContentReport> problems_;
};

}  // namespace fl
