#pragma once
#include <cstddef>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace fl {

// Memoised component lookups (T may be an interface), one table per kind of search. The first lookup of
// T on an object searches and remembers the answer, even none: a component added later is not found
// through the cache, and a failed lookup stays failed. Answers are held as Refs, so one whose component
// has since been destroyed reads as none; tables of destroyed objects are dropped now and then.
class ComponentCache {
  public:
    // On the object itself (active or not), else on its nearest active ancestor.
    template <class T>
    static T* GetCachedComponentThisOrParent(const GameObject* go) {
        return One<T>(Table::ThisOrParent, go, [](const GameObject& g) {
            T* own = g.GetComponent<T>();
            return own ? own : g.GetComponentInParent<T>();
        });
    }
    template <class T>
    static T* GetCachedComponent(const GameObject* go) {
        return One<T>(Table::This, go, [](const GameObject& g) { return g.GetComponent<T>(); });
    }
    // On the object or its ancestors, active ones only.
    template <class T>
    static T* GetCachedParentComponent(const GameObject* go) {
        return One<T>(Table::Parent, go, [](const GameObject& g) { return g.GetComponentInParent<T>(); });
    }
    // On the object or its ancestors, inactive ones included.
    template <class T>
    static T* GetCachedInactiveParentComponent(const GameObject* go) {
        return One<T>(Table::InactiveParent, go,
                      [](const GameObject& g) { return g.GetComponentInParent<T>(true); });
    }
    template <class T>
    static std::vector<T*> GetCachedComponents(const GameObject* go) {
        return All<T>(Table::AllThis, go, [](const GameObject& g) { return g.GetComponents<T>(); });
    }
    template <class T>
    static std::vector<T*> GetCachedComponentsInParent(const GameObject* go) {
        return All<T>(Table::AllParents, go, [](const GameObject& g) {
            std::vector<T*> found;
            g.GetComponentsInParent(found);
            return found;
        });
    }

    static size_t ObjectCount();   // objects with an entry, over all tables
    static void PurgeDestroyed();  // drops the entries of destroyed objects
    static void Clear();

  private:
    enum class Table { ThisOrParent, This, Parent, InactiveParent, AllThis, AllParents, Count };
    using Found = std::vector<Ref<Component>>;

    // The remembered answer, or null when T has not been looked up on this object in this table.
    static const Found* Lookup(Table table, const GameObject& go, std::type_index type);
    static const Found& Remember(Table table, const GameObject& go, std::type_index type, Found found);

    template <class T>
    static Found ToRefs(const std::vector<T*>& list) {
        Found refs;
        for (T* t : list)
            refs.emplace_back(dynamic_cast<Component*>(t));
        return refs;
    }

    template <class T, class Search>
    static T* One(Table table, const GameObject* go, Search search) {
        if (!go) return nullptr;
        const Found* found = Lookup(table, *go, typeid(T));
        if (!found) {
            T* t = search(*go);
            found = &Remember(table, *go, typeid(T), ToRefs(std::vector<T*>{t}));
        }
        return found->empty() ? nullptr : dynamic_cast<T*>(found->front().Get());
    }

    template <class T, class Search>
    static std::vector<T*> All(Table table, const GameObject* go, Search search) {
        std::vector<T*> out;
        if (!go) return out;
        const Found* found = Lookup(table, *go, typeid(T));
        if (!found) found = &Remember(table, *go, typeid(T), ToRefs(search(*go)));
        for (const Ref<Component>& ref : *found)
            if (T* t = dynamic_cast<T*>(ref.Get())) out.push_back(t);
        return out;
    }
};

}  // namespace fl
