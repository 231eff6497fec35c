#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimatorController.h"

namespace fl {

// Plays a controller's clips on the parts below its object, driven by named parameters.
//  - Parameters are addressed by name or by StringToHash(name); the controller declares them. Setting
//    a missing one, or one of another type, changes nothing and logs a warning (SetLogWarnings(false)
//    silences that).
//  - A trigger stays set until a transition that tests it fires (or ResetTrigger).
//  - Each LateUpdate: at most one transition, then playback advances by the scaled frame time, the
//    events passed on the way fire (once per pass, so once per loop), and the pose is applied with a
//    short cross-fade from the previous state.
// Parts are found by name among the descendants when the controller is set; missing parts are skipped.
class Animator : public Component {
  public:
    static int StringToHash(std::string_view name);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);

    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;  // also answers whether a trigger is waiting
    bool HasParameter(std::string_view name) const;

    void SetLogWarnings(bool on) { logWarnings_ = on; }
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // Poses the parts only every `frames` frames, starting `phase` frames in; time, transitions and events
    // still advance every frame. A crowd of small figures looks as lively at 30 poses a second, for half
    // the cost, and different phases spread the work over the frames.
    void SetPoseInterval(int frames, int phase = 0) {
        poseInterval_ = frames < 1 ? 1 : frames;
        poseTick_ = phase;
    }

    // Jumps to a state at once (no cross-fade), from its start.
    void Play(const std::string& state);
    const std::string& CurrentStateName() const;
    bool IsInState(const std::string& state) const { return CurrentStateName() == state; }
    float StateTime() const { return stateTime_; }  // seconds in the current state, loops included
    float NormalizedTime() const;                   // loops counted: 2.5 is half-way through the third pass

    // What LateUpdate does with the frame's scaled delta; public for tools that step an animator alone.
    void Advance(float deltaTime);

  protected:
    void LateUpdate() override;

  private:
    struct Value {
        int id;
        AnimatorParameterType type;
        float value;
    };
    struct Part {
        Ref<GameObject> object;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 restScale{1.0f};
    };

    Value* Find(int id, AnimatorParameterType type, const char* what);
    const Value* Find(int id) const;
    bool Holds(const AnimatorCondition& condition) const;
    bool TryTransitions();
    void Enter(int state, float fade);
    void FireEvents(const AnimationClip& clip, float from, float to);
    void ApplyPose();
    void BindParts();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<Part> parts_;
    int state_ = -1;
    float stateTime_ = 0;
    float speed_ = 1.0f;
    int poseInterval_ = 1;
    int poseTick_ = 0;
    Pose fromPose_;  // the pose shown when the last transition began
    Pose pose_;
    Pose sample_;  // the clip's pose of this frame, before blending
    float fade_ = 0;
    float fadeLeft_ = 0;
    bool logWarnings_ = true;
};

}  // namespace fl
