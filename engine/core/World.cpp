/*
 * Keeps objects and components in flat registries and runs their lifecycle: components enter
 * through Register, wait in a queue for their Start, then receive per-frame hooks through
 * Dispatch. MarkForDestroy only queues a reference that FlushDestroyed tears down later, while
 * DestroyImmediate goes straight to DestroyTree. Objects, components and roster members store
 * their own index into these lists, so an entry is found without searching, and code that moves
 * one must update its index.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace fl {

World::~World() {
    tearingDown_ = true;
    // Roots first; DestroyTree removes children before their parent.
    while (!objects_.empty()) {
        GameObject* root = nullptr;
        for (auto& o : objects_)
            if (!o->transform().Parent()) {
                root = o.get();
                break;
            }
        if (!root) root = objects_.back().get();
        DestroyTree(root);
    }
}

GameObject* World::CreateObject(std::string name, Scene* scene) {
    auto go = std::make_unique<GameObject>(*this, std::move(name), scene);
    go->worldIndex_ = objects_.size();
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    return raw;
}

void World::Register(Component* c) {
    // The index is shared by components_ and hooks_, so the two vectors must grow and shrink
    // together.
    c->updateIndex_ = components_.size();
    components_.push_back(c);
    hooks_.push_back(Component::AllHooks);
}

void World::QueueStart(Component* c) {
    pendingStarts_.emplace_back(c);
}

void World::MarkForDestroy(GameObject* object) {
    // An object already marked is ignored, so it is queued at most once.
    if (!object || object->destroying_ || !object->Alive()) return;
    object->destroying_ = true;
    object->transform().NoteWatchedChange();
    pendingObjects_.emplace_back(object);
}

void World::MarkForDestroy(Component* component) {
    if (!component || component->destroying_ || !component->Alive()) return;
    pendingComponents_.emplace_back(component);
    component->destroying_ = true;
}

void World::DestroyImmediate(GameObject* object) {
    if (object && object->Alive()) DestroyTree(object);
}

void World::RunStarts() {
    // Starts queued by another Start wait for the next frame, like components added during updates.
    auto due = std::move(pendingStarts_);
    pendingStarts_.clear();
    // Restores creation order whatever the order of enabling; references that have gone empty sort
    // to the end.
    std::sort(due.begin(), due.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        return a.Get() && b.Get() ? a->updateIndex_ < b->updateIndex_ : static_cast<bool>(a.Get());
    });
    for (auto& ref : due) {
        Component* c = ref.Get();
        if (!c || c->started_) continue;
        if (c->live_) {
            c->RunStart();
        } else {
            pendingStarts_.push_back(ref);  // disabled again before it started: starts when re-enabled
        }
    }
}

// Walks by index up to the size at entry, because a hook may add components and reallocate the
// vector. Destruction during the pass only nulls a slot, so the remaining indices stay valid.
template <class Hook>
void World::Dispatch(Hook hook, uint8_t bit) {
    // Components added during the pass wait for the next frame (they have not started yet).
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        if (!(hooks_[i] & bit)) continue;
        Component* c = components_[i];
        if (c && c->live_ && c->started_) hook(*c);
    }
}

void World::RunFixedUpdate() {
    Dispatch([](Component& c) { c.FixedUpdate(); }, Component::FixedUpdateHook);
}
void World::RunUpdate() {
    Dispatch([](Component& c) { c.Update(); }, Component::UpdateHook);
}
void World::RunLateUpdate() {
    Dispatch([](Component& c) { c.LateUpdate(); }, Component::LateUpdateHook);
}

void World::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is pending.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        // The queue is moved out first, so callbacks can append to the member without disturbing
        // this loop. A reference whose object went down with an earlier tree comes back null and
        // is skipped.
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& ref : objects)
            if (GameObject* go = ref.Get()) DestroyTree(go);
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get()) {
                // Read before the teardown, since the owner's list holds the owning pointer and
                // the erase below frees the component.
                GameObject* owner = c->owner_;
                DestroyComponentNow(c);
                auto& list = owner->components_;
                list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
                           list.end());
            }
    }
    // Closing the gaps walks every component: a battle destroys an arrow or two most frames, so the gaps
    // wait until they are a noticeable share of the list.
    if (needsCompact_ && destroyedSinceCompact_ >= std::max<size_t>(64, components_.size() / 8)) Compact();
}

// Runs OnDisable only for a live component and OnDestroy only for an awoken one, both before
// MarkDead. The registry slot is nulled rather than erased, which keeps every other updateIndex_
// correct until Compact.
void World::DestroyComponentNow(Component* c) {
    c->destroying_ = true;
    if (c->live_) {
        c->live_ = false;
        if (c->roster_ != Component::Roster::None) Delist(c);
        Engine::Current().GetScheduler().StopAll(*c);
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    Engine::Current().GetScheduler().CancelAllInvokes(*c);
    c->MarkDead();
    components_[c->updateIndex_] = nullptr;
    ++destroyedSinceCompact_;
    needsCompact_ = true;
}

void World::DestroyTree(GameObject* object) {
    // Each recursive call detaches the child from its parent, which shrinks the child list and
    // ends the loop below.
    object->destroying_ = true;
    // Children first, each one whole, then this object.
    while (!object->transform().Children().empty())
        DestroyTree(&object->transform().Children().back()->gameObject());
    // Goes from last to first and checks the index again, because a callback may have shortened
    // the list.
    for (size_t i = object->components_.size(); i-- > 0;) {
        if (i >= object->components_.size()) continue;
        Component* c = object->components_[i].get();
        // Skips a component that is already dead or no longer holds its registry slot, so its
        // teardown does not run twice.
        if (c->Alive() && components_.size() > c->updateIndex_ && components_[c->updateIndex_] == c)
            DestroyComponentNow(c);
    }
    object->MarkDead();
    if (Transform* parent = object->transform().Parent()) parent->DetachChild(&object->transform());
    object->transform().parent_ = nullptr;
    // Swap-remove from the registry; the unique_ptr frees the object and its components.
    size_t idx = object->worldIndex_;
    // Holding the object in a local delays its deletion until the function returns, when the
    // registry is consistent again. With five objects and idx 2, the one at 4 moves to slot 2 and
    // takes that index, so Objects() does not keep creation order.
    std::unique_ptr<GameObject> doomed = std::move(objects_[idx]);
    if (idx + 1 != objects_.size()) {
        objects_[idx] = std::move(objects_.back());
        objects_[idx]->worldIndex_ = idx;
    }
    objects_.pop_back();
    if (!tearingDown_ && !needsCompact_) needsCompact_ = true;
}

void World::Enlist(Component* c) {
    auto& list = listed_[static_cast<size_t>(c->roster_)];
    c->rosterIndex_ = list.size();
    list.push_back(c);
    // Renderers occupy the same index in both lists, which lets Delist use one index for the two.
    if (c->roster_ == Component::Roster::Renderers) renderables_.push_back(c->renderable_);
}

void World::Delist(Component* c) {
    auto& list = listed_[static_cast<size_t>(c->roster_)];
    const size_t i = c->rosterIndex_;
    // A stale index or a component that is not listed makes this a no-op.
    if (i >= list.size() || list[i] != c) return;
    list[i] = list.back();
    list[i]->rosterIndex_ = i;
    list.pop_back();
    if (c->roster_ == Component::Roster::Renderers) {
        renderables_[i] = renderables_.back();
        renderables_.pop_back();
    }
}

// Shifts the surviving entries down in place, keeping creation order: A, null, B becomes A, B, and
// B's index goes from 2 to 1. FlushDestroyed calls it after at least 64 destructions, or an eighth
// of the list if that is more: 64 for 400 slots, 200 for 1600.
void World::Compact() {
    size_t w = 0;
    for (size_t r = 0; r < components_.size(); ++r) {
        if (!components_[r]) continue;
        components_[w] = components_[r];
        hooks_[w] = hooks_[r];
        components_[w]->updateIndex_ = w;
        ++w;
    }
    components_.resize(w);
    hooks_.resize(w);
    needsCompact_ = false;
    destroyedSinceCompact_ = 0;
}

}  // namespace fl
