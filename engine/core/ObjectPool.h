#pragma once
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace fl {

// Keeps released objects inactive for reuse. Get activates one (making a new one when none is free);
// Release deactivates it and, when given, parks it under `parkingParent`.
class ObjectPool {
  public:
    using Factory = std::function<GameObject*()>;

    explicit ObjectPool(Factory factory, GameObject* parkingParent = nullptr)
        : factory_(std::move(factory)), parking_(parkingParent) {}

    GameObject* Get(Transform* parent = nullptr) {
        GameObject* go = nullptr;
        while (!free_.empty() && !go) {
            go = free_.back().Get();  // an object destroyed behind the pool's back is skipped
            free_.pop_back();
        }
        if (!go) {
            go = factory_();
            if (!go) return nullptr;
            ++created_;
        }
        go->transform().SetParent(parent, false);
        go->SetActive(true);
        return go;
    }

    void Release(GameObject* go) {
        if (!go || !go->Alive()) return;
        for (auto& f : free_)
            if (f.Get() == go) return;  // released twice
        go->SetActive(false);
        if (GameObject* park = parking_.Get()) go->transform().SetParent(&park->transform(), false);
        free_.emplace_back(go);
    }

    void Prewarm(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject* go = factory_();
            if (!go) return;
            ++created_;
            Release(go);
        }
    }

    size_t FreeCount() const { return free_.size(); }
    size_t CreatedCount() const { return created_; }

  private:
    Factory factory_;
    Ref<GameObject> parking_;
    std::vector<Ref<GameObject>> free_;
    size_t created_ = 0;
};

}  // namespace fl
