/*
 * Creates game objects and passes activity, scene and, on request, layer down the transform tree.
 * SetActive and a change of parent both end in RefreshActiveInHierarchy, which refreshes this
 * object's components before its children. Attach sends a new component through the same
 * Component::Refresh, so on an active object it wakes before AddComponent returns.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace fl {

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    Engine& engine = Engine::Current();
    Scene* scene = parent ? parent->GetScene() : engine.Scenes().ActiveScene();
    GameObject* go = engine.GetWorld().CreateObject(std::move(name), scene);
    if (parent) go->transform().SetParent(&parent->transform(), false);
    return go;
}

void GameObject::Destroy(GameObject* object) {
    if (object) object->world_.MarkForDestroy(object);
}

GameObject::GameObject(World& world, std::string name, Scene* scene)
    : world_(world), name_(std::move(name)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() {
    MarkDead();
}

bool GameObject::IsGone(const Component& c) {
    return !c.Alive();
}

namespace {
uint64_t g_layerClock = 0;
}

uint64_t GameObject::LayerClock() {
    return g_layerClock;
}

void GameObject::SetLayer(int layer) {
    // Setting the same layer again leaves the clock alone, so caches keyed on it stay valid.
    if (layer < 0 || layer >= 32 || layer == layer_) return;
    layer_ = layer;
    ++g_layerClock;
}

void GameObject::SetLayerRecursively(int layer) {
    // The walk goes on even if this object already had the layer, since its children may differ.
    SetLayer(layer);
    for (Transform* c : transform_.Children())
        c->gameObject().SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.Parent();
    bool now = activeSelf_ && (!parent || parent->gameObject().ActiveInHierarchy());
    // Children depend only on this value, so an unchanged result ends the walk. Under an inactive
    // parent, SetActive(true) changes activeSelf_ and stops here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loops: a hook may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i)
        components_[i]->Refresh();
    const auto& children = transform_.Children();
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->gameObject().RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    const Transform* parent = transform_.Parent();
    // The scene moves first, so hooks run by the refresh see the new one. An object detached to
    // the root keeps its scene.
    if (parent && parent->gameObject().scene_ != scene_) SetSceneRecursively(parent->gameObject().scene_);
    RefreshActiveInHierarchy();
}

void GameObject::SetSceneRecursively(Scene* scene) {
    scene_ = scene;
    for (Transform* c : transform_.Children())
        c->gameObject().SetSceneRecursively(scene);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Refresh reads owner_, and Awake may look the component up on its object, so both links must
    // exist before the last call.
    c->owner_ = this;
    components_.push_back(std::move(component));
    world_.Register(c);
    c->Refresh();
}

}  // namespace fl
