/*
 * Mirrors the registered colliders into a Bullet collision world and answers ray, sweep and
 * overlap queries from it. Each query checks its input, calls Sync, runs the Bullet test and maps
 * the objects found back to colliders through their user pointers. Sync does nothing unless a
 * pose, a layer or dirty_ has changed; otherwise SyncCollider rebuilds, moves or refilters each
 * object as needed. The colliders own their Bullet objects and shapes while Bullet holds plain
 * pointers, so an object must leave the Bullet world before it is freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"

namespace fl {

using bullet::Finite;
using bullet::ToBt;
using bullet::ToGlm;

namespace {

// Filter groups are layer bits; Bullet stores them as int.
int GroupOf(int layer) {
    return static_cast<int>(Layers::Bit(layer));
}

Collider* ColliderOf(const btCollisionObject* object) {
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

// Clean a cast request: unit direction, finite and bounded reach. False when nothing can be hit.
bool CleanCast(const Ray& ray, float& maxDistance, glm::vec3& direction) {
    // An infinite distance is accepted and cut to the limit below; only NaN is refused.
    if (!Finite(ray.origin) || !Finite(ray.direction) || std::isnan(maxDistance)) return false;
    const float len = glm::length(ray.direction);
    if (!(len > 1e-12f)) return false;
    // With a unit direction, a Bullet hit fraction times maxDistance is a distance in world units:
    // direction (0, 0, 4) becomes (0, 0, 1), and a fraction of 0.25 over 40 is 10.
    direction = ray.direction / len;
    maxDistance = std::min(maxDistance, PhysicsWorld::MaxQueryDistance);
    return maxDistance > 0.0f;
}

// Every object the swept sphere meets (its earliest contact only), or with `nearestOnly` just the
// nearest, letting Bullet skip whatever lies beyond it. Colliders the sphere starts inside are
// skipped here so that they cannot hide the real first hit.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    struct Entry {
        const btCollisionObject* object;
        float fraction;
        btVector3 point;
        btVector3 normal;
    };
    glm::vec3 origin{0.0f};
    float radius = 0.0f;
    bool nearestOnly = false;
    std::vector<Entry> entries;
    std::vector<const btCollisionObject*> startsInside;

    bool StartsInside(const btCollisionObject* object) {
        if (std::find(startsInside.begin(), startsInside.end(), object) != startsInside.end()) return true;
        const Collider* c = ColliderOf(object);
        // A collider that only touches the starting sphere still counts as a hit: at radius 0.5, a
        // nearest point 0.4 away is skipped and one exactly 0.5 away is kept.
        if (!c || glm::length(c->ClosestPoint(origin) - origin) >= radius) return false;
        startsInside.push_back(object);
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Returning the fraction unchanged keeps a skipped collider from shortening the sweep.
        if (StartsInside(r.m_hitCollisionObject)) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Bullet gives this point in world space despite the field's name, so it needs no
        // conversion.
        const Entry hit{r.m_hitCollisionObject, r.m_hitFraction, r.m_hitPointLocal, normal};
        if (nearestOnly) {
            if (entries.empty() || hit.fraction < entries[0].fraction) entries.assign(1, hit);
            // Lowering the fraction is what lets Bullet drop farther objects: after hits at 0.6
            // and 0.3 it stands at 0.3.
            m_closestHitFraction = entries[0].fraction;
            return m_closestHitFraction;
        }
        // An object can be reported more than once, as a mesh is for several of its triangles, so
        // its entry is replaced only by an earlier contact.
        for (Entry& e : entries) {
            if (e.object != hit.object) continue;
            if (hit.fraction < e.fraction) e = hit;
            return m_closestHitFraction;
        }
        entries.push_back(hit);
        return m_closestHitFraction;  // unchanged: keep collecting beyond this hit
    }
};

struct ContactCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query = nullptr;
    std::vector<const btCollisionObject*> found;

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet also reports points that are close but still apart; a positive distance is such a
        // gap, and zero counts as touching.
        if (cp.getDistance() > 0.0f) return 0;
        const btCollisionObject* other =
            a->getCollisionObject() == query ? b->getCollisionObject() : a->getCollisionObject();
        if (std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
        return 0;
    }
};

}  // namespace

// Each part is built on raw pointers to the ones before it. Members are initialised in the order
// the class declares them, so that order must keep the configuration, dispatcher, pair cache and
// broadphase ahead of what uses them.
PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      // Only queries are asked of this world, never contacts: no pair of overlapping bodies is kept, which
      // a battle of a thousand bodies would otherwise pay for at every step.
      pairCache_(std::make_unique<btNullPairCache>()),
      broadphase_(std::make_unique<btDbvtBroadphase>(pairCache_.get())),
      world_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), configuration_.get())) {
    // A moved body is not tested against the others at once either: no pairs are ever asked for.
    static_cast<btDbvtBroadphase*>(broadphase_.get())->m_deferedcollide = true;
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& ref : colliders_) {
        if (Collider* c = ref.Get()) {
            // An object has a broadphase handle only while it is in the Bullet world, so this test
            // avoids removing one that was never added or is already out.
            if (c->object_ && c->object_->getBroadphaseHandle())
                world_->removeCollisionObject(c->object_.get());
            // A collider that outlives this world must not call back into it from OnDisable or its
            // destructor.
            c->world_ = nullptr;
        }
    }
}

PhysicsWorld& PhysicsWorld::Get() {
    Engine& engine = Engine::Current();
    if (auto* w = engine.GetSystem<PhysicsWorld>()) return *w;
    return engine.AddSystem<PhysicsWorld>();
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.world_ == this) return;
    collider.world_ = this;
    // Unregister takes the object out of Bullet but leaves it on the collider. Forcing a rebuild
    // adds it again; otherwise SyncCollider would try to update an object without a broadphase
    // handle.
    collider.shapeDirty_ = true;
    colliders_.emplace_back(&collider);
    dirty_ = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.world_ != this) return;
    if (collider.object_ && collider.object_->getBroadphaseHandle())
        world_->removeCollisionObject(collider.object_.get());
    collider.world_ = nullptr;
    std::erase_if(colliders_, [&](const Ref<Collider>& r) { return r.Get() == &collider || !r; });
}

std::vector<Collider*> PhysicsWorld::Colliders() const {
    std::vector<Collider*> out;
    out.reserve(colliders_.size());
    for (const auto& ref : colliders_)
        if (Collider* c = ref.Get()) out.push_back(c);
    return out;
}

void PhysicsWorld::AddToBullet(Collider& c) {
    // The object's own mask of -1 accepts every query, and queries use group -1, so the query's
    // mask against this layer bit alone decides a match.
    world_->addCollisionObject(c.object_.get(), GroupOf(c.gameObject()->Layer()), -1);
}

void PhysicsWorld::SyncCollider(Collider& c) {
    const Transform& t = c.transform();
    const uint64_t version = t.Version();
    const int layer = c.gameObject()->Layer();
    const bool moved = version != c.syncedVersion_;
    // Scale only changes with the pose, so an unmoved collider skips the walk up its parents; a shape
    // about to be built always takes the real scale (an object never moved has no synced scale yet).
    const glm::vec3 scale = moved || c.shapeDirty_ ? t.LossyScale() : c.syncedScale_;
    if (c.shapeDirty_ || scale != c.syncedScale_) {
        // The object leaves Bullet first, then it is freed, and the shape it points to goes last.
        if (c.object_ && c.object_->getBroadphaseHandle()) world_->removeCollisionObject(c.object_.get());
        c.object_.reset();
        c.shape_.reset();
        c.shape_ = c.MakeShape(scale);
        c.syncedScale_ = scale;
        c.shapeDirty_ = false;
        // A null shape leaves the collider without an object, and later syncs stop at the object_
        // test below until the shape is dirty or the scale changes.
        if (c.shape_) {
            c.object_ = std::make_unique<btCollisionObject>();
            c.object_->setCollisionShape(c.shape_.get());
            c.object_->setUserPointer(&c);
            c.object_->setWorldTransform(bullet::Pose(c.WorldCenter(), t.Rotation()));
            AddToBullet(c);
        }
        c.syncedVersion_ = version;
        c.syncedLayer_ = layer;
        return;
    }
    if (!c.object_) return;
    if (moved) {
        c.object_->setWorldTransform(bullet::Pose(c.WorldCenter(), t.Rotation()));
        // Without this the broadphase would keep the old bounds, and queries at the new place
        // could miss the object.
        world_->updateSingleAabb(c.object_.get());
        c.syncedVersion_ = version;
    }
    if (layer != c.syncedLayer_) {
        // The filter group is read at query time, so it can be changed in place without adding the
        // object again.
        c.object_->getBroadphaseHandle()->m_collisionFilterGroup = GroupOf(layer);
        c.syncedLayer_ = layer;
    }
}

void PhysicsWorld::Sync() {
    // The clocks are read before the loop, so a change made during it still shows as a difference
    // at the next sync.
    const uint64_t poses = Transform::PoseClock();
    const uint64_t layers = GameObject::LayerClock();
    if (!dirty_ && poses == syncedPoseClock_ && layers == syncedLayerClock_) return;
    // Dead references must go first, because the loop dereferences each one without a test.
    std::erase_if(colliders_, [](const Ref<Collider>& r) { return !r; });
    for (auto& ref : colliders_)
        SyncCollider(*ref.Get());
    syncedPoseClock_ = poses;
    syncedLayerClock_ = layers;
    dirty_ = false;
}

bool PhysicsWorld::Raycast(const Ray& ray, PhysicsHit& hit, float maxDistance, uint32_t mask) {
    glm::vec3 dir;
    // Checking before Sync spares bad requests its cost. On failure the caller's hit is left
    // untouched.
    if (mask == 0 || !CleanCast(ray, maxDistance, dir)) return false;
    Sync();
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * maxDistance);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = static_cast<int>(mask);
    world_->rayTest(from, to, cb);
    Collider* c = ColliderOf(cb.m_collisionObject);
    if (!cb.hasHit() || !c) return false;
    hit = {c, c->gameObject(), ToGlm(cb.m_hitPointWorld), glm::normalize(ToGlm(cb.m_hitNormalWorld)),
           cb.m_closestHitFraction * maxDistance};
    return true;
}

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, PhysicsHit& hit, float maxDistance,
                              uint32_t mask) {
    return Sweep(ray, radius, std::span<PhysicsHit>(&hit, 1), maxDistance, mask, true) > 0;
}

int PhysicsWorld::SphereCastAll(const Ray& ray, float radius, std::span<PhysicsHit> hits, float maxDistance,
                                uint32_t mask) {
    return Sweep(ray, radius, hits, maxDistance, mask, false);
}

int PhysicsWorld::Sweep(const Ray& ray, float radius, std::span<PhysicsHit> hits, float maxDistance,
                        uint32_t mask, bool nearestOnly) {
    glm::vec3 dir;
    if (hits.empty() || mask == 0 || !std::isfinite(radius) || !CleanCast(ray, maxDistance, dir)) return 0;
    Sync();
    // Zero and negative radii both end up as this minimum, and the collector below uses the same
    // value for its starting test.
    radius = std::max(radius, 1e-4f);  // Bullet needs a sphere with some size
    btSphereShape sphere(radius);
    const btQuaternion identity = btQuaternion::getIdentity();
    const btTransform from(identity, ToBt(ray.origin)), to(identity, ToBt(ray.origin + dir * maxDistance));
    SweepCollector cb;
    cb.origin = ray.origin;
    cb.radius = radius;
    cb.nearestOnly = nearestOnly;
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = static_cast<int>(mask);
    world_->convexSweepTest(&sphere, from, to, cb, 0.0f);

    std::vector<PhysicsHit> found;
    for (const auto& e : cb.entries) {
        Collider* c = ColliderOf(e.object);
        if (!c) continue;
        glm::vec3 n = ToGlm(e.normal);
        const float len = glm::length(n);
        // A zero normal cannot be normalised, so the hit faces straight back along the cast.
        n = len > 0.0f ? n / len : -dir;
        found.push_back({c, c->gameObject(), ToGlm(e.point), n, e.fraction * maxDistance});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const PhysicsHit& a, const PhysicsHit& b) { return a.distance < b.distance; });
    // Sorting comes before the cut, so a short buffer keeps the nearest: five hits into room for
    // three write three and return 3, not 5. Entries past the returned count are not touched.
    const size_t n = std::min(found.size(), hits.size());
    std::copy_n(found.begin(), n, hits.begin());
    return static_cast<int>(n);
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> results,
                                uint32_t mask) {
    // Unlike a sweep, a negative radius finds nothing here, while zero is raised to the minimum
    // size.
    if (!std::isfinite(radius) || radius < 0.0f) return 0;
    btSphereShape sphere(std::max(radius, 1e-4f));
    return Overlap(center, glm::quat(1, 0, 0, 0), sphere, results, mask);
}

int PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                             std::span<Collider*> results, uint32_t mask) {
    if (!Finite(halfExtents) || !Finite(rotation)) return 0;
    // A quaternion of almost no length has no usable direction, so the box is then left unrotated.
    const glm::quat q = glm::length(rotation) > 1e-6f ? glm::normalize(rotation) : glm::quat(1, 0, 0, 0);
    // btBoxShape keeps its collision margin inside the given extents, so it needs a minimum size.
    btBoxShape box(ToBt(glm::max(glm::abs(halfExtents), glm::vec3(1e-3f))));
    return Overlap(center, q, box, results, mask);
}

int PhysicsWorld::Overlap(const glm::vec3& center, const glm::quat& rotation, btCollisionShape& shape,
                          std::span<Collider*> results, uint32_t mask) {
    if (results.empty() || mask == 0 || !Finite(center)) return 0;
    Sync();
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(bullet::Pose(center, rotation));
    ContactCollector cb;
    cb.query = &query;
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = static_cast<int>(mask);
    world_->contactTest(&query, cb);

    std::vector<std::pair<float, Collider*>> found;
    // The sort key is the distance from the query centre to the collider's nearest point, so a
    // box, for example, that contains the centre comes first with about 0, however far away its
    // own centre lies.
    for (const btCollisionObject* o : cb.found)
        if (Collider* c = ColliderOf(o)) found.emplace_back(glm::length(c->ClosestPoint(center) - center), c);
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const size_t n = std::min(found.size(), results.size());
    for (size_t i = 0; i < n; ++i)
        results[i] = found[i].second;
    return static_cast<int>(n);
}

}  // namespace fl
