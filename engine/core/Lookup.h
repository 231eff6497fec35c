#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace fl {

// Every live component of type T (a class or an interface) in the loaded scenes, in creation order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : Engine::Current().GetWorld().AllComponents()) {
        if (!c || !c->Alive()) continue;
        if (!includeInactive && !c->gameObject()->ActiveInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Component* c : Engine::Current().GetWorld().AllComponents()) {
        if (!c || !c->Alive()) continue;
        if (!includeInactive && !c->gameObject()->ActiveInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

}  // namespace fl
