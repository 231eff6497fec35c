#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace fl {

class Component;
class Scene;

// Owns every live game object and dispatches the per-frame hooks in creation order.
class World {
  public:
    World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    GameObject* CreateObject(std::string name, Scene* scene);
    void MarkForDestroy(GameObject* object);
    void MarkForDestroy(Component* component);
    // Destroys at once, children first, without waiting for the end of the frame (scene unloads).
    void DestroyImmediate(GameObject* object);

    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();  // end of frame

    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    // Every component in creation order; entries are null once destroyed, until the list is compacted.
    const std::vector<Component*>& AllComponents() const { return components_; }
    size_t ObjectCount() const { return objects_.size(); }
    // The live members of a roster, in no particular order.
    const std::vector<Component*>& Listed(Component::Roster roster) const {
        return listed_[static_cast<size_t>(roster)];
    }
    // The live renderers, in the order of Listed(Roster::Renderers).
    const std::vector<Renderable*>& Renderables() const { return renderables_; }

  private:
    friend class GameObject;
    friend class Component;
    void Register(Component* c);
    void QueueStart(Component* c);
    void DestroyTree(GameObject* object);
    void DestroyComponentNow(Component* c);
    void Compact();
    void Enlist(Component* c);
    void Delist(Component* c);

    template <class Hook>
    void Dispatch(Hook hook, uint8_t bit);
    void DropHook(size_t index, uint8_t bit) {
        if (index < hooks_.size()) hooks_[index] &= static_cast<uint8_t>(~bit);
    }

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<uint8_t> hooks_;  // per component, the per-frame hooks it still has (Component::HookBit)
    std::vector<Ref<GameObject>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    std::vector<Ref<Component>> pendingStarts_;  // enabled but not started yet
    bool needsCompact_ = false;
    size_t destroyedSinceCompact_ = 0;
    bool tearingDown_ = false;
    std::vector<Component*> listed_[static_cast<size_t>(Component::Roster::Count)];
    std::vector<Renderable*> renderables_;
};

}  // namespace fl
