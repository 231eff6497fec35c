#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FrameOrder.h"
#include "engine/core/System.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"

namespace fl {

class Engine;
struct Clock;
class Object;
class TweenBase;

// Owns and steps the running tweens of one engine, after LateUpdate: each by the frame's game time (time
// scale applied) or, when asked, by real time. A tween made during a frame first moves in the next one.
// A tween whose target object has been destroyed is dropped without a callback.
class TweenSystem final : public System {
  public:
    static constexpr FramePlace kFramePlace = FramePlace::Tweens;
    TweenSystem();  // for the current engine
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The current engine's system, added to it the first time it is asked for.
    static TweenSystem& Current();
    // The current engine's system if it has one (null with no engine or no system).
    static TweenSystem* Find();

    void AfterLateUpdate() override;

    TweenHandle Add(std::unique_ptr<TweenBase> tween);
    // Takes a tween out of the system, for a sequence; the slot is cleared at the next step.
    std::unique_ptr<TweenBase> Detach(TweenBase& tween);

    // Kill or complete the tweens (not those inside sequences) whose target is `target`; returns how many.
    int Kill(const Object& target, bool complete = false);
    int KillById(int64_t id, bool complete = false);
    int KillAll(bool complete = false);
    int Complete(const Object& target);
    bool IsTweening(const Object& target) const;
    int ActiveCount() const;

    // The ease of a tween that is given none.
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    Ease DefaultEase() const { return defaultEase_; }

  private:
    template <class Pick, class Act>
    int ForEach(Pick pick, Act act);
    void Compact();

    Clock& clock_;
    std::vector<std::unique_ptr<TweenBase>> tweens_;  // in the order made; emptied slots are compacted
    bool needsCompact_ = false;
    int busy_ = 0;
    Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace fl
