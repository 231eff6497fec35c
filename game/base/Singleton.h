#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Lookup.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "game/base/SingletonBase.h"

namespace fl {

// Base of every manager: Instance() finds the one live T in the loaded scenes on first access, creates
// one on a new object when there is none, and destroys extras. Nothing is returned once quitting.
// Once found, the instance is cached: a call costs a flag and a pointer check, so per-unit code may call
// it every frame. The game runs on one thread; there is no lock.
template <class T>
class Singleton : public SingletonBase {
  public:
    static T* Instance() {
        // The path every call but the first takes: no name, no search.
        if (!Quitting()) {
            if (T* cached = _instance.Get()) return cached;
        }
        return Lookup();
    }

  protected:
    void Awake() final {
        if (_persistent) Engine::Current().Scenes().MarkPersistent(gameObject());
        OnAwake();
    }
    virtual void OnAwake() {}

    bool _persistent = true;

  private:
    // Quitting, or no live cached instance: the messages name the type, so it is built only here.
    static T* Lookup() {
        const std::string type = TypeName<T>();
        if (Quitting()) {
            Log::Warning("[Singleton<" + type +
                         ">] Instance will not be returned because the application is quitting.");
            return nullptr;
        }
        std::vector<T*> found = FindObjectsOfType<T>();
        std::erase_if(found, [](T* t) { return t->gameObject()->IsDestroying(); });
        if (found.empty()) {
            Log::Message(
                "[Singleton<" + type +
                ">] An instance is needed in the scene and no existing instances were found, so a new "
                "instance will be created.");
            GameObject* go = GameObject::Create("(Singleton)" + type);
            _instance = go->AddComponent<T>();
        } else {
            if (found.size() > 1) {
                Log::Warning(
                    "[Singleton<" + type + ">] There should never be more than one Singleton of type " +
                    type + " in the scene, but " + std::to_string(found.size()) +
                    " were found. The first instance found will be used, and all others will be destroyed.");
                for (size_t i = 1; i < found.size(); ++i)
                    Component::Destroy(found[i]);
            }
            _instance = found.front();
        }
        return _instance.Get();
    }

    inline static Ref<T> _instance;
};

// The same idea for plain objects: the first access creates a T.
template <class T>
class SingletonRaw {
  public:
    static T& Instance() {
        if (!_instance) _instance = std::make_unique<T>();
        return *_instance;
    }

  private:
    inline static std::unique_ptr<T> _instance;
};

}  // namespace fl
