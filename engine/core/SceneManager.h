#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace fl {

class World;
class GameObject;

// The persistent main scene plus level scenes loaded additively and asynchronously. A load builds the
// scene's objects through its registered builder (or the resolver) when the operation completes.
class SceneManager {
  public:
    // Fills `scene` (objects created meanwhile land in it); false when the scene cannot be built.
    using Builder = std::function<bool(Scene& scene)>;
    using Resolver = std::function<bool(const std::string& name, Scene& scene)>;

    explicit SceneManager(World& world);
    ~SceneManager();

    Scene& MainScene() { return *scenes_.front(); }
    Scene* ActiveScene() { return active_; }
    void SetActiveScene(Scene* scene) { active_ = scene ? scene : &MainScene(); }
    Scene* GetSceneByName(const std::string& name);  // the newest loaded one with that name
    std::vector<Scene*> LoadedScenes() const;
    // Root objects of the scene that are not being destroyed.
    std::vector<GameObject*> RootObjects(const Scene& scene) const;

    void RegisterScene(const std::string& name, Builder builder);
    void SetResolver(Resolver resolver) { resolver_ = std::move(resolver); }
    bool CanLoad(const std::string& name) const;

    // Null (and a logged error) for a scene nobody can build or that is not loaded.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    // Moves a root object (with its children) into the main scene so it survives level changes.
    void MarkPersistent(GameObject* object);

    // How many frames a load or an unload takes; tests change these to swap completion orders.
    void SetOperationFrames(int loadFrames, int unloadFrames);

    void Tick();  // called once a frame by the engine

  private:
    struct Pending {
        std::shared_ptr<AsyncOperation> op;
        Scene* scene;
        bool isLoad;
    };
    void Complete(Pending& p);
    void Build(Scene& scene);
    void Unload(Scene& scene);

    World& world_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<Pending> pending_;
    std::map<std::string, Builder> builders_;
    Resolver resolver_;
    Scene* active_ = nullptr;
    int nextHandle_ = 1;
    int loadFrames_ = 2;
    int unloadFrames_ = 1;
};

}  // namespace fl
