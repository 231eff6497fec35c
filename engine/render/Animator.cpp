/*
 * Runs a state machine over a shared controller and writes the resulting pose to the parts' local
 * transforms. LateUpdate calls Advance, which tries a transition, moves the state's clock, fires
 * events and then poses the parts. SetController has to come first: it loads the parameter
 * defaults, binds the parts and enters state 0, and without a controller Advance does nothing.
 * Parameters of every type are stored as floats and found by hashed name. The pose buffers and the
 * part list share one index, the controller's part order.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/AnimationEventReceiver.h"

namespace fl {

namespace {
const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

PartPose Blend(const PartPose& a, const PartPose& b, float t) {
    return {glm::mix(a.offset, b.offset, t), glm::slerp(a.rotation, b.rotation, t),
            glm::mix(a.scale, b.scale, t)};
}

// Searches depth first and stops at the first match, so of two descendants with the same name the
// earlier one in that order is bound. The root's own name is not tested. The shared found pointer
// also ends the loops of the outer calls.
void FindDescendant(Transform& root, const std::string& name, GameObject*& found) {
    for (Transform* c : root.Children()) {
        if (found) return;
        if (c->gameObject().Name() == name) {
            found = &c->gameObject();
            return;
        }
        FindDescendant(*c, name, found);
    }
}
}  // namespace

// The cast to uint8_t keeps the hash the same whether char is signed or not, and unsigned overflow
// wraps by definition. Large hashes come out as negative ints, so the sign of an id means nothing.
int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs, so ids computed once per class stay valid.
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Values return to their defaults on each call. BindParts must run before Enter, because Enter
// copies pose_, which BindParts has just sized for the new parts. A controller without states
// leaves state_ at -1, which Advance treats as nothing to play.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    state_ = -1;
    if (!controller_) {
        parts_.clear();
        return;
    }
    for (const AnimatorParameter& p : controller_->Parameters())
        values_.push_back({StringToHash(p.name), p.type, p.defaultValue});
    BindParts();
    if (!controller_->States().empty()) Enter(0, 0.0f);
}

// The local transforms found at this moment become the rest pose that every later pose is added
// to, so the model should be standing at rest when the controller is set.
void Animator::BindParts() {
    parts_.clear();
    for (const std::string& name : controller_->Parts()) {
        GameObject* found = nullptr;
        FindDescendant(transform(), name, found);
        Part part;
        if (found) {
            part.object = found;
            part.restPosition = found->transform().LocalPosition();
            part.restRotation = found->transform().LocalRotation();
            part.restScale = found->transform().LocalScale();
        }
        // A part that was not found still takes a slot, with an empty object, so that later
        // indices keep matching the controller's part order.
        parts_.push_back(part);
    }
    pose_.assign(parts_.size(), PartPose{});
    fromPose_ = pose_;
}

// The first value with this id decides the outcome: a type mismatch returns null without looking
// further, and the setters then change nothing.
Animator::Value* Animator::Find(int id, AnimatorParameterType type, const char* what) {
    for (Value& v : values_) {
        if (v.id != id) continue;
        if (v.type == type) return &v;
        if (logWarnings_)
            Log::Warning("animator on '" + Name() + "': parameter is a " + TypeName(v.type) + ", not a " +
                         what);
        return nullptr;
    }
    if (logWarnings_) Log::Warning("animator on '" + Name() + "': no " + what + " parameter with that name");
    return nullptr;
}

const Animator::Value* Animator::Find(int id) const {
    for (const Value& v : values_)
        if (v.id == id) return &v;
    return nullptr;
}

void Animator::SetFloat(int id, float value) {
    if (Value* v = Find(id, AnimatorParameterType::Float, "float")) v->value = value;
}
void Animator::SetInteger(int id, int value) {
    if (Value* v = Find(id, AnimatorParameterType::Int, "int")) v->value = static_cast<float>(value);
}
void Animator::SetBool(int id, bool value) {
    if (Value* v = Find(id, AnimatorParameterType::Bool, "bool")) v->value = value ? 1.0f : 0.0f;
}
void Animator::SetTrigger(int id) {
    if (Value* v = Find(id, AnimatorParameterType::Trigger, "trigger")) v->value = 1.0f;
}
void Animator::ResetTrigger(int id) {
    if (Value* v = Find(id, AnimatorParameterType::Trigger, "trigger")) v->value = 0.0f;
}

float Animator::GetFloat(int id) const {
    const Value* v = Find(id);
    return v ? v->value : 0.0f;
}
int Animator::GetInteger(int id) const {
    const Value* v = Find(id);
    // Rounds to the nearest whole number, so a float parameter holding 2.6 reads as 3.
    return v ? static_cast<int>(std::lround(v->value)) : 0;
}
bool Animator::GetBool(int id) const {
    const Value* v = Find(id);
    return v && v->value != 0.0f;
}
bool Animator::HasParameter(std::string_view name) const {
    return Find(StringToHash(name)) != nullptr;
}

void Animator::Play(const std::string& state) {
    if (!controller_) return;
    int index = controller_->FindState(state);
    if (index < 0) {
        if (logWarnings_) Log::Warning("animator on '" + Name() + "': no state '" + state + "'");
        return;
    }
    Enter(index, 0.0f);
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    return controller_ && state_ >= 0 ? controller_->States()[static_cast<size_t>(state_)].name : none;
}

float Animator::NormalizedTime() const {
    if (!controller_ || state_ < 0) return 0.0f;
    return stateTime_ / controller_->States()[static_cast<size_t>(state_)].clip.length;
}

// A condition on an undeclared parameter fails in every mode, IfNot included. Equals and NotEqual
// compare floats exactly, which suits ints and bools better than computed values.
bool Animator::Holds(const AnimatorCondition& c) const {
    const Value* v = Find(StringToHash(c.parameter));
    if (!v) return false;
    switch (c.mode) {
        case AnimatorCondition::Mode::If:
            return v->value != 0.0f;
        case AnimatorCondition::Mode::IfNot:
            return v->value == 0.0f;
        case AnimatorCondition::Mode::Greater:
            return v->value > c.threshold;
        case AnimatorCondition::Mode::Less:
            return v->value < c.threshold;
        case AnimatorCondition::Mode::Equals:
            return v->value == c.threshold;
        case AnimatorCondition::Mode::NotEqual:
            return v->value != c.threshold;
    }
    return false;
}

// Takes the first transition that passes, so the order in which they were added to the controller
// is their priority within each of the two passes.
bool Animator::TryTransitions() {
    const auto& states = controller_->States();
    const std::string& current = states[static_cast<size_t>(state_)].name;
    const AnimationClip& clip = states[static_cast<size_t>(state_)].clip;
    // Transitions from any state come first so that death and hits interrupt whatever plays.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : controller_->Transitions()) {
            if (pass == 0 ? !t.from.empty() : t.from != current) continue;
            if (t.to == current && !t.canTransitionToSelf) continue;
            if (t.exitTime >= 0) {
                // A looping clip keeps counting, so an exit time of 1.5 is met half-way through
                // the second pass and stays met from then on.
                float played = clip.loop ? NormalizedTime() : std::min(NormalizedTime(), 1.0f);
                if (played < t.exitTime) continue;
            }
            if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](auto& c) { return Holds(c); }))
                continue;
            // Triggers are cleared only once all the conditions have held, so a transition that
            // fails leaves them waiting for another one or a later frame.
            for (const AnimatorCondition& c : t.conditions) {
                for (Value& v : values_)
                    if (v.type == AnimatorParameterType::Trigger && v.id == StringToHash(c.parameter))
                        v.value = 0;
            }
            Enter(controller_->FindState(t.to), t.duration);
            return true;
        }
    }
    return false;
}

// Fades start from the pose last computed, which may itself be half-blended, so interrupting a
// cross-fade causes no jump. A fade of 0 makes ApplyPose use the new clip's pose at once.
void Animator::Enter(int state, float fade) {
    state_ = state;
    stateTime_ = 0;
    fromPose_ = pose_;
    fade_ = fadeLeft_ = std::max(fade, 0.0f);
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
    // Events are passed on the unrolled timeline: the k-th pass of an event sits at time + k × length.
    // The window is [from, to), and the end of a clip that does not loop counts as reached.
    if (clip.events.empty() || to <= from) return;
    std::vector<std::string> fired;
    const float len = clip.length;
    for (const AnimationEvent& e : clip.events) {
        if (!clip.loop) {
            bool atEnd = e.time >= len && to >= len;
            if ((e.time >= from && e.time < to) || (atEnd && from < len)) fired.push_back(e.name);
            continue;
        }
        // First pass that can lie in the window. With length 1, an event at 0.25 and the window
        // [0.5, 1.5), ceil(0.25) gives 1: the event fires at 1.25, and the next pass at 2.25 ends
        // the loop.
        const float first = std::max(std::ceil((from - e.time) / len), 0.0f);
        // Caps the work when a step spans many passes of a very short clip: one event fires at
        // most 64 times per call.
        for (int pass = 0; pass < 64; ++pass) {
            const float at = e.time + (first + static_cast<float>(pass)) * len;
            if (at >= to) break;
            if (at >= from) fired.push_back(e.name);
        }
    }
    if (fired.empty()) return;
    // Receivers are looked up now, not kept: they may come and go between frames.
    Ref<Animator> self(this);
    for (const std::string& name : fired) {
        for (AnimationEventReceiver* r : gameObject()->GetComponents<AnimationEventReceiver>()) {
            r->OnAnimationEvent(name);
            if (!self) return;
        }
    }
}

void Animator::Advance(float deltaTime) {
    if (!controller_ || state_ < 0) return;
    TryTransitions();
    // Looked up after TryTransitions, which may have changed state_, so a newly entered state
    // already advances in this frame at its own speed.
    const AnimatorState& state = controller_->States()[static_cast<size_t>(state_)];
    // A negative speed is clamped to a zero step: the clip holds still and does not play
    // backwards.
    const float step = std::max(deltaTime * speed_ * state.speed, 0.0f);
    const float before = stateTime_;
    stateTime_ += step;
    if (!state.clip.loop) stateTime_ = std::min(stateTime_, std::max(before, state.clip.length));
    // Receivers may swap the controller or jump to another state; keep this clip alive while it reports.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    FireEvents(state.clip, before, state.clip.loop ? stateTime_ : before + step);
    // Checked again because a receiver may have removed the controller, and ApplyPose indexes its
    // states without a test.
    if (!controller_ || state_ < 0) return;
    // The fade runs on the plain delta, not the scaled step, so it finishes even at speed 0.
    if (fadeLeft_ > 0) fadeLeft_ = std::max(fadeLeft_ - std::max(deltaTime, 0.0f), 0.0f);
    // With interval 3 and phase 1 the ticks 1 and 2 are skipped and tick 3 poses. Skipped frames
    // leave the parts as they were.
    if (poseInterval_ > 1 && (poseTick_++ % poseInterval_) != 0) return;
    ApplyPose();
}

void Animator::ApplyPose() {
    const AnimatorState& state = controller_->States()[static_cast<size_t>(state_)];
    // One buffer for every frame: a battle has a thousand animators.
    Pose& target = sample_;
    // Every entry starts neutral, so a part the clip does not write goes back to its rest pose.
    target.assign(parts_.size(), PartPose{});
    if (state.clip.sample) {
        // At 5 seconds into a clip of length 2, a loop gives fmod 1 and phase 0.5, while a clip
        // that does not loop stays at 1.
        float phase = state.clip.loop ? std::fmod(stateTime_, state.clip.length) / state.clip.length
                                      : std::min(stateTime_ / state.clip.length, 1.0f);
        state.clip.sample(phase, *this, target);
        target.resize(parts_.size());  // a clip that resized the pose must not leave parts unposed
    }
    // Share of the new pose: a fade of 0.12 with 0.03 left gives 0.75. The test on fade_ avoids
    // dividing by zero.
    const float t = fade_ > 0 ? 1.0f - fadeLeft_ / fade_ : 1.0f;
    for (size_t i = 0; i < parts_.size(); ++i) {
        // Computed even for parts without an object, so that pose_ is complete when Enter copies
        // it.
        pose_[i] = t < 1.0f ? Blend(fromPose_[i], target[i], t) : target[i];
        GameObject* part = parts_[i].object.Get();
        if (!part) continue;
        Transform& tr = part->transform();
        tr.SetLocalPosition(parts_[i].restPosition + pose_[i].offset);
        tr.SetLocalRotation(parts_[i].restRotation * pose_[i].rotation);
        tr.SetLocalScale(parts_[i].restScale * pose_[i].scale);
    }
}

void Animator::LateUpdate() {
    Advance(Time::DeltaTime());
}

}  // namespace fl
