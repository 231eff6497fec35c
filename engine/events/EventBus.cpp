/*
 * Stores handlers per event name as type-erased entries and calls them with a pointer to a packed
 * argument tuple. Register and Unregister build an entry in the header and pass it to Add or
 * Remove; Execute packs its arguments and ends in Dispatch, which tells observers first and then
 * runs the handlers.
 */
#include "engine/events/EventBus.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace fl {

EventBus& EventBus::Global() {
    static EventBus bus;
    return bus;
}

size_t EventBus::HandlerCount(const std::string& name) const {
    auto it = handlers_.find(name);
    if (it == handlers_.end()) return 0;
    // Entries of destroyed objects stay in the list until the next Dispatch of that name, so they
    // are left out of the count here.
    return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(), [](auto& e) {
        return !e->removed && (!e->token || e->token->alive);
    }));
}

void EventBus::Add(const std::string& name, std::shared_ptr<Entry> e) {
    handlers_[name].push_back(std::move(e));
}

void EventBus::Remove(const std::string& name, const Entry& probe) {
    auto it = handlers_.find(name);
    if (it == handlers_.end()) return;
    auto& list = it->second;
    for (auto e = list.begin(); e != list.end(); ++e) {
        if ((*e)->SameHandler(probe)) {
            (*e)->removed = true;  // a dispatch in progress holds a copy of the list
            list.erase(e);
            return;
        }
    }
}

int EventBus::AddObserver(Observer observer) {
    observers_.emplace_back(nextObserverId_, std::move(observer));
    return nextObserverId_++;
}

void EventBus::RemoveObserver(int id) {
    std::erase_if(observers_, [id](const auto& o) { return o.first == id; });
}

void EventBus::Dispatch(const std::string& name, std::type_index signature, std::string (*text)(),
                        const void* packed) {
    if (!observers_.empty()) {
        // A copy: an observer may remove itself or add another while it runs.
        const auto observers = observers_;
        for (const auto& [id, observer] : observers)
            observer(name);
    }
    // Looked up after the observers have run, so handlers they add or remove are taken into
    // account.
    auto it = handlers_.find(name);
    if (it == handlers_.end()) return;
    auto& list = it->second;
    std::erase_if(list, [](auto& e) { return e->token && !e->token->alive; });
    // The copied shared pointers keep each entry alive through the loop even if it is
    // unregistered, and its removed flag still shows here.
    const auto snapshot = list;
    for (auto e = snapshot.rbegin(); e != snapshot.rend(); ++e) {
        const Entry& entry = **e;
        if (entry.removed || (entry.token && !entry.token->alive)) continue;
        // Must come before the call, which casts the packed pointer to a tuple type without
        // checking it.
        if (entry.signature != signature) {
            Log::Error("Event '" + name + "' raised with " + text() + " but a handler expects " +
                       entry.signatureText() + "; that handler was skipped");
            continue;
        }
        entry.call(packed);
    }
}

}  // namespace fl
