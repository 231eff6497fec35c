#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/environments/ResourceThrowSettings.h"

namespace fl {

class Collider;
class EffectPlayer;
class Random;

// A resource piece on the map that the player taps to collect. Pieces come from the pools of
// ResourcesManager; a dropper places one, sets its amount and throws it to a free spot nearby, where
// it spins until tapped. At the end of a level whatever still lies around collects itself; once the
// level is won only coins still count, as the other resources start the next level from nothing.
// Raises ResourceCollected; listens to LevelCompleted and DeinitializeLevel.
class Resource : public Component {
  public:
    static constexpr int ThrowTries = 200;
    static constexpr float LandingRadius = 0.3f;

    int ResourceId() const { return _resourceId; }
    const std::string& Name() const { return _name; }
    int Capacity() const { return _capacity; }
    const std::string& ResourceIconName() const { return _resourceIconName; }
    bool Collected() const { return _collected; }

    void SetCapacity(int capacity) { _capacity = capacity; }
    // Template data: kind, label, icon and throw arc.
    void Configure(int resourceId, std::string name, std::string iconName,
                   std::shared_ptr<const ResourceThrowSettings> throwSettings);
    void SetSpinPeriod(float seconds) { _spinPeriod = seconds; }
    // Played when tapped; set up with this piece as its owner.
    void SetOnTapFeedback(EffectPlayer* feedback);

    // Collects it once: the gain text, the amount to the player's stock, a hop and back to the pool.
    virtual void OnTap();
    // Throws it from where it is now to a free spot 0.3 to 1 away, after `delay` seconds.
    void ThrowResource(float delay);

    // A random horizontal direction of length 1: a point in the unit sphere flattened onto the ground.
    static glm::vec3 RandomFlatDirection(Random& random);

  protected:
    void OnEnable() override;
    void OnDisable() override;

    void OnLevelCompleted();
    void OnDeinitializeLevel();
    void BackToPool();  // through the manager, or just switched off when there is none
    void PlayTapFeedback();
    // Whether collecting this kind now adds to the stock: after the win only coins do.
    bool Counts(int resourceId) const;
    // One endless turn about the vertical axis every `period` seconds.
    void Spin(float period);

    int _resourceId = 0;
    std::string _name;
    int _capacity = 0;
    std::string _resourceIconName;
    Ref<EffectPlayer> _onTapFeedback;
    std::shared_ptr<const ResourceThrowSettings> _resourceThrowSettings =
        std::make_shared<const ResourceThrowSettings>();
    float _spinPeriod = 2.0f;
    bool _collected = false;
    bool _levelCompleted = false;           // the level it lies in is won
    std::array<Collider*, 1> _colResult{};  // scratch of the landing test, never kept past it

  private:
    Routine CollectAfter(float seconds);
    glm::vec3 FindLandingPoint();
};

}  // namespace fl
