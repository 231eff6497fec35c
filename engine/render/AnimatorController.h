#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/AnimationClip.h"

namespace fl {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: non-zero is set
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
};

// Moves from `from` (empty: from any state) to `to` when every condition holds and, with an exit time,
// once the current state has played that fraction of its clip. Triggers it tests are used up when it fires.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float exitTime = -1.0f;  // normalised; negative for none
    float duration = 0.12f;  // cross-fade, seconds
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f;
};

// The shared description of how one kind of model animates: its parameters, the parts its clips move
// (found by name below the animator's object), its states and the transitions between them.
// Build it once per kind and share it between the animators of that kind.
class AnimatorController {
  public:
    void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    void AddPart(std::string name) { parts_.push_back(std::move(name)); }
    // The first state added is the one animators start in.
    void AddState(AnimatorState state);
    // Transitions naming a state that is not there are refused with a logged error.
    bool AddTransition(AnimatorTransition transition);

    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<std::string>& Parts() const { return parts_; }
    const std::vector<AnimatorState>& States() const { return states_; }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
    int FindState(const std::string& name) const;  // -1 when missing
    int FindPart(const std::string& name) const;   // -1 when missing

  private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<std::string> parts_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
};

}  // namespace fl
