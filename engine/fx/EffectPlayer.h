#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/EffectStep.h"

namespace fl {

// An effect ("feedback") made of steps, played as one: Initialize with an owner, then Play, or PlayAt
// a position with an intensity that every step scales itself by. A disabled player stays quiet.
class EffectPlayer : public Component {
  public:
    template <class T, class... Args>
    T& AddStep(Args&&... args) {
        auto step = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *step;
        steps_.push_back(std::move(step));
        if (initialized_) ref.Initialize(owner_.Get());
        return ref;
    }
    // For steps made elsewhere (from content); a null step is ignored.
    EffectStep* AddStep(std::unique_ptr<EffectStep> step);
    const std::vector<std::unique_ptr<EffectStep>>& Steps() const { return steps_; }

    // Owner defaults to this player's own object. Initialising again re-initialises every step.
    void Initialize(GameObject* owner = nullptr);
    bool IsInitialized() const { return initialized_; }
    GameObject* Owner() const { return owner_.Get(); }

    // At the owner's position (this object's when the owner is gone), intensity 1.
    void Play();
    void PlayAt(const glm::vec3& position, float intensity = 1.0f);
    void Stop();
    // Objects spawned by later plays face along `direction` (a hit's direction); nullopt clears it.
    void SetSpawnDirection(std::optional<glm::vec3> direction) { direction_ = direction; }
    int PlayCount() const { return plays_; }

  private:
    std::vector<std::unique_ptr<EffectStep>> steps_;
    Ref<GameObject> owner_;
    std::optional<glm::vec3> direction_;
    bool initialized_ = false;
    int plays_ = 0;
};

}  // namespace fl
