/*
 * Keeps a list of scenes and a queue of operations on them. A load or unload request only queues
 * an entry with a frame count; Tick counts the entries down, and Complete builds or destroys the
 * objects, marks the operation done and runs its callbacks. The first scene in the list is the
 * main one, made by the constructor and skipped by UnloadSceneAsync.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace fl {

SceneManager::SceneManager(World& world) : world_(world) {
    scenes_.push_back(std::make_unique<Scene>("Main", 0, true));
    scenes_.front()->loaded_ = true;
    active_ = scenes_.front().get();
}

SceneManager::~SceneManager() = default;

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
        if ((*it)->loaded_ && (*it)->name_ == name) return it->get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s->loaded_) out.push_back(s.get());
    return out;
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

bool SceneManager::CanLoad(const std::string& name) const {
    return builders_.count(name) || resolver_;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!CanLoad(name)) {
        Log::Error("Scene '" + name + "' cannot be loaded: no such scene");
        return nullptr;
    }
    // The scene joins the list now but with loaded_ still false, so name lookups and LoadedScenes
    // pass over it until Build has run.
    scenes_.push_back(std::make_unique<Scene>(name, nextHandle_++, false));
    auto op = std::make_shared<AsyncOperation>();
    // At least one frame, so even a setting of 0 completes in a Tick and not inside this call.
    op->framesLeft_ = op->total_ = std::max(1, loadFrames_);
    pending_.push_back({op, scenes_.back().get(), true});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    // The oldest loaded scene of that name that is not already on its way out.
    Scene* target = nullptr;
    for (auto& s : scenes_) {
        if (s->isMain_ || !s->loaded_ || s->name_ != name) continue;
        // With two loaded scenes of one name, a second request made while the first is pending
        // picks the other scene.
        bool unloading = std::any_of(pending_.begin(), pending_.end(),
                                     [&](const Pending& p) { return !p.isLoad && p.scene == s.get(); });
        if (!unloading) {
            target = s.get();
            break;
        }
    }
    if (!target) {
        Log::Error("Scene '" + name + "' cannot be unloaded: it is not loaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->framesLeft_ = op->total_ = std::max(1, unloadFrames_);
    pending_.push_back({op, target, false});
    return op;
}

void SceneManager::MarkPersistent(GameObject* object) {
    if (!object) return;
    // Climbs to the root first, so passing a child moves its whole tree.
    Transform& root = object->transform().Root();
    root.gameObject().SetSceneRecursively(&MainScene());
}

void SceneManager::SetOperationFrames(int loadFrames, int unloadFrames) {
    loadFrames_ = loadFrames;
    unloadFrames_ = unloadFrames;
}

void SceneManager::Tick() {
    // Operations started by a completion callback begin counting next frame.
    size_t n = pending_.size();
    // Due entries are copied out and erased before any completes, because builders and callbacks
    // may queue more and reallocate pending_. A count of 2 falls to 1 on the first tick and is due
    // on the second.
    std::vector<Pending> due;
    for (size_t i = 0; i < n; ++i)
        if (--pending_[i].op->framesLeft_ <= 0) due.push_back(pending_[i]);
    std::erase_if(pending_, [](const Pending& p) { return p.op->framesLeft_ <= 0; });
    for (auto& p : due)
        Complete(p);
}

void SceneManager::Complete(Pending& p) {
    if (p.isLoad) {
        Build(*p.scene);
    } else {
        Unload(*p.scene);
    }
    p.op->done_ = true;
    auto callbacks = std::move(p.op->callbacks_);
    for (auto& cb : callbacks)
        cb(*p.op);
    // The Scene is freed only after the callbacks, so they can still use a pointer to it. active_
    // is checked here because a callback may have set it.
    if (!p.isLoad) {
        Scene* gone = p.scene;
        if (active_ == gone) active_ = &MainScene();
        std::erase_if(scenes_, [gone](auto& s) { return s.get() == gone; });
    }
}

void SceneManager::Build(Scene& scene) {
    Scene* previous = active_;
    active_ = &scene;
    bool ok = false;
    // A registered builder takes precedence; the resolver is not tried when that builder fails.
    if (auto it = builders_.find(scene.name_); it != builders_.end()) {
        ok = it->second(scene);
    } else if (resolver_) {
        ok = resolver_(scene.name_, scene);
    }
    // Puts back the scene that was active before, overriding any choice the builder made.
    active_ = previous == &scene ? &MainScene() : previous;
    if (!ok) Log::Error("Scene '" + scene.name_ + "' could not be built; it is loaded empty");
    scene.loaded_ = true;
}

std::vector<GameObject*> SceneManager::RootObjects(const Scene& scene) const {
    std::vector<GameObject*> roots;
    for (auto& o : world_.Objects())
        if (o->GetScene() == &scene && !o->transform().Parent() && !o->IsDestroying())
            roots.push_back(o.get());
    return roots;
}

void SceneManager::Unload(Scene& scene) {
    scene.loaded_ = false;
    auto roots = RootObjects(scene);
    // Weak refs, because destroying one root may run code that destroys another in the list.
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (GameObject* go = r.Get()) world_.DestroyImmediate(go);
}

}  // namespace fl
