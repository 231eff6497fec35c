#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/FrameOrder.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/physics/PhysicsHit.h"

class btCollisionWorld;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btOverlappingPairCache;
class btCollisionShape;

namespace fl {

class Collider;

// The collision world of the running engine: every enabled collider as a Bullet collision object.
// Poses and layers are synced after each fixed step and before each query, so queries always see
// the current scene. Buffer queries write nearest first and keep the nearest when the buffer is short.
class PhysicsWorld : public System {
  public:
    static constexpr FramePlace kFramePlace = FramePlace::Physics;
    static constexpr uint32_t AllLayers = 0xffffffffu;
    static constexpr float MaxQueryDistance = 1.0e5f;  // stands in for "unbounded"

    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current engine's world, added to the engine on first use.
    static PhysicsWorld& Get();

    // First hit of the ray within maxDistance on the layers of mask.
    bool Raycast(const Ray& ray, PhysicsHit& hit, float maxDistance = MaxQueryDistance,
                 uint32_t mask = AllLayers);

    // First collider a sphere of `radius` meets when moved along the ray. Colliders that already
    // overlap the sphere at its start are not reported.
    bool SphereCast(const Ray& ray, float radius, PhysicsHit& hit, float maxDistance = MaxQueryDistance,
                    uint32_t mask = AllLayers);
    // Every collider the moving sphere meets, one hit each, nearest first; returns the count written.
    int SphereCastAll(const Ray& ray, float radius, std::span<PhysicsHit> hits,
                      float maxDistance = MaxQueryDistance, uint32_t mask = AllLayers);

    // Colliders touching the sphere or the oriented box, nearest (by closest point) first.
    int OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> results,
                      uint32_t mask = AllLayers);
    int OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                   std::span<Collider*> results, uint32_t mask = AllLayers);

    // Brings Bullet in line with the transforms, layers and sizes of the colliders (cheap when
    // nothing changed since the last sync).
    void Sync();

    // The colliders that take part in queries, in order of registration.
    std::vector<Collider*> Colliders() const;

    void AfterFixedStep() override { Sync(); }

  private:
    friend class Collider;
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void SyncCollider(Collider& collider);
    int Sweep(const Ray& ray, float radius, std::span<PhysicsHit> hits, float maxDistance, uint32_t mask,
              bool nearestOnly);
    void AddToBullet(Collider& collider);
    int Overlap(const glm::vec3& center, const glm::quat& rotation, btCollisionShape& shape,
                std::span<Collider*> results, uint32_t mask);

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btOverlappingPairCache> pairCache_;  // before the broadphase that uses it
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btCollisionWorld> world_;
    std::vector<Ref<Collider>> colliders_;
    uint64_t syncedPoseClock_ = ~0ull;
    uint64_t syncedLayerClock_ = ~0ull;
    bool dirty_ = true;
};

}  // namespace fl
