/*
 * Keeps the running tweens in one vector that callbacks may touch while it is being walked. Add
 * appends a tween and records its slot and frame, the per-frame pass steps them, and the kill and
 * complete calls share one walk, ForEach. Dead or detached entries stay in place as inactive or
 * null slots, so indices hold during a walk. Compact removes them at the end of a pass, once no
 * walk is running.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/TweenBase.h"

namespace fl {

TweenSystem::TweenSystem() : TweenSystem(Engine::Current()) {}
TweenSystem::TweenSystem(Engine& engine) : clock_(engine.GetClock()) {}

TweenSystem::~TweenSystem() {
    // Tweens die with the engine without callbacks: their handles just read inactive.
    tweens_.clear();
}

TweenSystem& TweenSystem::Current() {
    Engine& engine = Engine::Current();
    if (TweenSystem* s = engine.GetSystem<TweenSystem>()) return *s;
    return engine.AddSystem<TweenSystem>(engine);
}

TweenSystem* TweenSystem::Find() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<TweenSystem>() : nullptr;
}

TweenHandle TweenSystem::Add(std::unique_ptr<TweenBase> tween) {
    if (!tween) return {};
    if (!tween->EaseChosen()) tween->SetEase(defaultEase_);
    TweenBase& t = *tween;
    // The slot is the index that push_back is about to fill, so the size is read before the push.
    // The recorded frame makes AfterLateUpdate skip the tween for the rest of this frame.
    t.SetSystem(this, tweens_.size(), clock_.frameCount);
    tweens_.push_back(std::move(tween));
    return TweenHandle(t);
}

std::unique_ptr<TweenBase> TweenSystem::Detach(TweenBase& tween) {
    const size_t slot = tween.Slot();
    // The slot alone proves nothing, so the pointer is compared too; a tween this system does not
    // hold yields null and changes nothing.
    if (tween.System() != this || slot >= tweens_.size() || tweens_[slot].get() != &tween) return nullptr;
    std::unique_ptr<TweenBase> owned = std::move(tweens_[slot]);
    owned->SetSystem(nullptr, 0, owned->CreatedFrame());
    needsCompact_ = true;
    return owned;
}

void TweenSystem::AfterLateUpdate() {
    const double game = clock_.deltaTime;
    const double real = clock_.unscaledDeltaTime;
    const uint64_t frame = clock_.frameCount;
    ++busy_;
    // Tweens added by callbacks during this pass land past `count` and wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // The raw pointer survives a callback that adds tweens: the vector may reallocate, but the
        // tween itself stays where it is on the heap.
        TweenBase* t = tweens_[i].get();
        if (!t) continue;
        if (!t->IsActive()) {
            t->KillSilently();
            needsCompact_ = true;
            continue;
        }
        if (t->CreatedFrame() == frame) continue;
        t->Step(t->Unscaled() ? real : game);
        if (!t->IsActive()) needsCompact_ = true;
    }
    --busy_;
    Compact();
}

// Closes the gaps in order. With [A, inactive B, null, C], A stays at 0, B goes to `dead`, C moves
// to 1 and is told its new slot, and the size becomes 2.
void TweenSystem::Compact() {
    if (busy_ > 0 || !needsCompact_) return;
    needsCompact_ = false;
    // The dead are destroyed only once the list is whole again: their callbacks' captures may add tweens.
    std::vector<std::unique_ptr<TweenBase>> dead;
    size_t out = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (!tweens_[i]) continue;
        if (!tweens_[i]->IsActive()) {
            dead.push_back(std::move(tweens_[i]));
            continue;
        }
        if (out != i) tweens_[out] = std::move(tweens_[i]);
        tweens_[out]->SetSlot(out);
        ++out;
    }
    tweens_.resize(out);
}

// Each tween is tested just before it is acted on, so one killed by an earlier callback is not
// counted. busy_ is a counter because a callback may start another walk inside this one.
template <class Pick, class Act>
int TweenSystem::ForEach(Pick pick, Act act) {
    int n = 0;
    ++busy_;
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenBase* t = tweens_[i].get();
        if (!t || !t->IsActive() || !pick(*t)) continue;
        act(*t);
        ++n;
        needsCompact_ = true;
    }
    --busy_;
    return n;
}

int TweenSystem::Kill(const Object& target, bool complete) {
    return ForEach([&](const TweenBase& t) { return t.HasTarget(target); },
                   [&](TweenBase& t) { t.Kill(complete); });
}

int TweenSystem::KillById(int64_t id, bool complete) {
    return ForEach([&](const TweenBase& t) { return t.HasId(id); }, [&](TweenBase& t) { t.Kill(complete); });
}

int TweenSystem::KillAll(bool complete) {
    return ForEach([](const TweenBase&) { return true; }, [&](TweenBase& t) { t.Kill(complete); });
}

int TweenSystem::Complete(const Object& target) {
    // Tweens already complete are left out, so they are neither completed again nor counted.
    return ForEach([&](const TweenBase& t) { return t.HasTarget(target) && !t.IsComplete(); },
                   [](TweenBase& t) { t.Complete(); });
}

bool TweenSystem::IsTweening(const Object& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return t && t->IsActive() && t->HasTarget(target); });
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t && t->IsActive(); }));
}

}  // namespace fl
