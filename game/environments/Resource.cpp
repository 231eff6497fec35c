/*
 * Moves a resource piece from throw to collection and back to the pool. ThrowResource picks a
 * landing point, flies the piece there and leaves it spinning; OnTap credits the stock, plays a
 * hop and then returns the piece. The end of a level starts a delayed OnTap by itself, while
 * deinitializing the level returns the piece without crediting it. The collected flag ties these
 * paths together, so a piece is credited at most once per enabling.
 */
#include "game/environments/Resource.h"

#include "engine/core/Random.h"
#include "engine/events/EventBus.h"
#include "engine/fx/EffectPlayer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tweens.h"
#include "game/command/LayersManager.h"
#include "game/core/events/InGameEvents.h"
#include "game/core/save/PlayerData.h"
#include "game/environments/ResourcesManager.h"

namespace fl {

glm::vec3 Resource::RandomFlatDirection(Random& random) {
    for (;;) {
        glm::vec3 p(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
        // Points outside the unit ball are thrown away, which keeps the directions even instead of
        // crowding towards the cube's corners. (0.3, 0.9, 0.4) has a squared length of 1.06 and is
        // drawn again; (0.3, 0.5, 0.4) passes, is flattened to length 0.5 and gives (0.6, 0, 0.8).
        if (glm::dot(p, p) > 1.0f) continue;
        p.y = 0.0f;
        const float length = glm::length(p);
        if (length > 1e-4f) return p / length;  // a point on the vertical axis has no direction
    }
}

void Resource::Configure(int resourceId, std::string name, std::string iconName,
                         std::shared_ptr<const ResourceThrowSettings> throwSettings) {
    _resourceId = resourceId;
    _name = std::move(name);
    _resourceIconName = std::move(iconName);
    // Without new settings the piece keeps those it had; ThrowResource dereferences them.
    if (throwSettings) _resourceThrowSettings = std::move(throwSettings);
}

void Resource::SetOnTapFeedback(EffectPlayer* feedback) {
    _onTapFeedback = feedback;
    if (feedback) feedback->Initialize(gameObject());
}

void Resource::PlayTapFeedback() {
    if (EffectPlayer* feedback = _onTapFeedback.Get()) feedback->Play();
}

void Resource::OnEnable() {
    // A pooled piece is used again, so the marks of its last use are cleared here; a collected
    // flag left set would make OnTap ignore it.
    _collected = false;
    _levelCompleted = false;
    EventBus::Global().Register(InGameEvents::LevelCompleted, this, &Resource::OnLevelCompleted);
    EventBus::Global().Register(InGameEvents::DeinitializeLevel, this, &Resource::OnDeinitializeLevel);
}

void Resource::OnDisable() {
    // The spin repeats endlessly and would not end by itself.
    Tweens::Kill(transform());
    EventBus::Global().Unregister(InGameEvents::LevelCompleted, this, &Resource::OnLevelCompleted);
    EventBus::Global().Unregister(InGameEvents::DeinitializeLevel, this, &Resource::OnDeinitializeLevel);
}

void Resource::OnLevelCompleted() {
    _levelCompleted = true;
    // Unscaled, so that pieces are collected even while the finished level's clock stands still.
    StartRoutine(CollectAfter(Random::Shared().Range(0.5f, 1.0f)));
}

Routine Resource::CollectAfter(float seconds) {
    co_await RealSeconds{seconds};
    // If the piece was tapped during the wait, the collected flag turns this call into nothing.
    OnTap();
}

bool Resource::Counts(int resourceId) const {
    // While the level runs each resource counts; once it is completed, just coins do.
    return !_levelCompleted || resourceId == ResourcesManager::CoinId;
}

void Resource::OnDeinitializeLevel() {
    BackToPool();
}

void Resource::BackToPool() {
    if (ResourcesManager* manager = ResourcesManager::Instance()) {
        manager->ReturnToPool(*this);
    } else {
        gameObject()->SetActive(false);
    }
}

void Resource::OnTap() {
    if (_collected) return;
    _collected = true;  // first, so that a listener of the stock change cannot collect it again
    PlayTapFeedback();
    // A piece that no longer counts still hops and goes back to the pool, but changes no stock and
    // raises no event.
    if (Counts(_resourceId)) {
        if (ResourcesManager* manager = ResourcesManager::Instance())
            manager->ShowFloatingResource(_resourceId, transform().Position() + glm::vec3(0, 1, 0),
                                          _capacity);
        PlayerData::Instance().AddResource(_resourceId, _capacity);
        EventBus::Global().Execute(InGameEvents::ResourceCollected, ResourceCost{_resourceId, _capacity},
                                   transform().Position());
    }

    // Stops a throw or spin still running, so that it cannot pull against the hop. The hop lands
    // where it began, one unit high and 0.4 seconds long, and its end returns the piece.
    Tweens::Kill(transform());
    Ref<Resource> self(this);
    Tweens::Jump(transform(), transform().Position(), 1.0f, 1, 0.4f).OnComplete([self] {
        if (Resource* r = self.Get()) r->BackToPool();
    });
}

glm::vec3 Resource::FindLandingPoint() {
    Random& random = Random::Shared();
    PhysicsWorld& physics = PhysicsWorld::Get();
    const LayersManager* layers = LayersManager::Instance();
    const uint32_t mask = layers ? layers->ResourcesObstaclesMask() : 0u;
    const glm::vec3 from = transform().Position();
    glm::vec3 candidate = from;
    for (int i = 0; i < ThrowTries; ++i) {
        const glm::vec3 direction = RandomFlatDirection(random);
        const float distance = random.Range(0.3f, 1.0f);
        // From (4, y, 2) with direction (0.6, 0, 0.8) and distance 0.5 the candidate is (4.3,
        // 0.01, 2.4). The height is fixed just above zero, whatever height the piece is thrown
        // from.
        candidate = glm::vec3(from.x + direction.x * distance, 0.01f, from.z + direction.z * distance);
        // The first spot free of obstacles ends the search.
        if (physics.OverlapSphere(candidate, LandingRadius, _colResult, mask) == 0) break;
    }
    _colResult[0] = nullptr;
    return candidate;  // after 200 blocked tries the last one is as good as any
}

void Resource::ThrowResource(float delay) {
    Transform& t = transform();
    // Comes before the landing point is chosen, so the search starts from a piece that no older
    // tween is moving.
    Tweens::Kill(t);
    const glm::vec3 landing = FindLandingPoint();
    const ResourceThrowSettings& arc = *_resourceThrowSettings;
    // Each axis has its own tween, so the flat movement and the height can follow different
    // curves. They share duration and delay and therefore end together.
    Tweens::MoveX(t, landing.x, arc.Time).SetEase(arc.HorizontalCurve).SetDelay(delay);
    Tweens::MoveZ(t, landing.z, arc.Time).SetEase(arc.HorizontalCurve).SetDelay(delay);
    Tweens::MoveY(t, arc.YMax + 0.01f, arc.Time).SetEase(arc.VerticalCurve).SetDelay(delay);
    Random& random = Random::Shared();
    const glm::vec3 tumble(random.Range(0.0f, 90.0f), random.Range(0.0f, 90.0f), random.Range(0.0f, 90.0f));
    Ref<Resource> self(this);
    // Runs as long as the flight, so its completion marks the landing and starts the spin.
    Tweens::Rotate(t, tumble, arc.Time).SetDelay(delay).OnComplete([self] {
        if (Resource* r = self.Get()) r->Spin(r->_spinPeriod);
    });
}

void Resource::Spin(float period) {
    // Each loop adds a full 360 degrees to the rotation reached so far, so the tumbled pose is
    // kept and the turn has no jump. Linear easing keeps the speed even across loops.
    Tweens::Rotate(transform(), glm::vec3(0, 360, 0), period, RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental)
        .SetAutoKill(false);
}

}  // namespace fl
