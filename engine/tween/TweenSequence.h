#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/TweenBase.h"

namespace fl {

// Tweens and callbacks placed on one timeline. The sequence owns and drives what it holds; it is built
// before it first plays. It loops like any tween (Incremental loops restart, as there is no one value to
// carry on from) and ignores its own ease.
class TweenSequence final : public TweenBase {
  public:
    TweenSequence() : TweenBase(0.0f) {}
    ~TweenSequence() override;

    // False, with a logged reason, when the tween cannot join (see CanTake); it then stays where it was.
    bool CanTake(const TweenBase& tween, std::string_view what) const;
    void Append(std::unique_ptr<TweenBase> tween);
    void Join(std::unique_ptr<TweenBase> tween);  // starts with the one added last
    void Insert(double at, std::unique_ptr<TweenBase> tween);
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);
    void AppendCallback(Callback callback);
    void InsertCallback(double at, Callback callback);
    bool CanChange(std::string_view what) const;

  protected:
    void Render(int64_t loop, double position, bool callbacks) override;
    void OnKilled() override;
    void OnRewound() override { atFreshStart_ = true; }

  private:
    struct Entry {
        double at;
        std::unique_ptr<TweenBase> tween;  // or else
        Callback callback;
    };
    void Place(double at, std::unique_ptr<TweenBase> tween, Callback callback);
    void Advance(double from, double to, bool callbacks);

    std::vector<Entry> entries_;  // by start time, ties in the order added
    double lastStart_ = 0;
    double local_ = 0;  // where the children were last shown
    int64_t shownLoop_ = 0;
    bool atFreshStart_ = true;  // callbacks at time 0 are still due in this loop
};

}  // namespace fl
