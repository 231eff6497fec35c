#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace fl {

// Behaviour attached to a game object. The hooks follow these rules:
//  - Awake once, the first time the object is active in the hierarchy (at AddComponent if it is);
//  - OnEnable / OnDisable each time the component becomes, or stops being, enabled on an active object;
//  - Start once, before the component's first FixedUpdate or Update;
//  - Update, FixedUpdate and LateUpdate in creation order, only while active and enabled;
//  - OnDestroy at the end of the frame in which it (or its object) was destroyed, if Awake ran.
class Renderable;

class Component : public Object {
  public:
    // Kinds the renderer asks for every frame; the world keeps a list of each, of the live ones only.
    enum class Roster : uint8_t { None, Renderers, Cameras, Lights, Count };

    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const { return owner_->transform(); }
    const std::string& Name() const { return owner_->Name(); }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; }
    // Ordered like creation; numbers change when the world closes gaps, their order never does.
    size_t CreationOrder() const { return updateIndex_; }

    template <class T>
    T* GetComponent() const {
        return owner_->GetComponent<T>();
    }

    // Runs the routine at once up to its first wait; it stops when this component is disabled or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls fn after `delay` seconds of game time unless cancelled by name first or the component is
    // destroyed.
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();  // all of this component's
    bool IsInvoking(const std::string& name) const;

    static void Destroy(Component* component);
    static void Destroy(GameObject* object) { GameObject::Destroy(object); }

  protected:
    // Joins `roster` from the next time this component goes live (call it in the constructor);
    // a renderer passes itself so the render pass needs no cast.
    void ListIn(Roster roster, Renderable* renderable = nullptr) {
        roster_ = roster;
        renderable_ = renderable;
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions tell the world that this component has no such hook, so that the frame stops
    // calling it: a battle holds tens of thousands of components, few of which update.
    virtual void Update() { DropHook(UpdateHook); }
    virtual void FixedUpdate() { DropHook(FixedUpdateHook); }
    virtual void LateUpdate() { DropHook(LateUpdateHook); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class GameObject;
    friend class World;

    enum HookBit : uint8_t { FixedUpdateHook = 1, UpdateHook = 2, LateUpdateHook = 4, AllHooks = 7 };
    void DropHook(HookBit hook);
    void Refresh();  // brings live_ in line with enabled_ and the object's activity, calling the hooks
    void RunStart();

    GameObject* owner_ = nullptr;
    size_t updateIndex_ = 0;
    size_t rosterIndex_ = 0;
    Renderable* renderable_ = nullptr;
    Roster roster_ = Roster::None;
    bool enabled_ = true;
    bool live_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
};

}  // namespace fl
