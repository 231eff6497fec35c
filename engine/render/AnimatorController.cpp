/*
 * Collects what animators play and checks it as it is added. States must be added before the
 * transitions that name them, because AddTransition looks the names up at once. Entries are only
 * ever appended, so an index from a Find method stays valid.
 */
#include "engine/render/AnimatorController.h"

#include "engine/core/Log.h"

namespace fl {

void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    parameters_.push_back({std::move(name), type, defaultValue});
}

void AnimatorController::AddState(AnimatorState state) {
    // The minimum also keeps the animator's divisions by the clip length away from zero.
    if (state.clip.length < 1e-3f) state.clip.length = 1e-3f;  // a zero-length clip would loop forever
    states_.push_back(std::move(state));
}

bool AnimatorController::AddTransition(AnimatorTransition transition) {
    if ((!transition.from.empty() && FindState(transition.from) < 0) || FindState(transition.to) < 0) {
        Log::Error("animator: transition '" + transition.from + "' -> '" + transition.to +
                   "' names a missing state");
        return false;
    }
    // Without conditions or exit time a transition would fire every frame; make it wait for the clip's end.
    if (transition.conditions.empty() && transition.exitTime < 0) transition.exitTime = 1.0f;
    transitions_.push_back(std::move(transition));
    return true;
}

// With duplicate names the state added first is found, and later ones cannot be reached by name.
int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindPart(const std::string& name) const {
    for (size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace fl
