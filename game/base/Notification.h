#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace fl {

// A list of listeners called in the order they subscribed. Subscribe hands back an id to unsubscribe
// with; a listener removed during a raise is not called afterwards, one added during a raise waits for
// the next one.
template <class... Args>
class Notification {
  public:
    using Id = uint64_t;
    using Listener = std::function<void(Args...)>;

    Id Subscribe(Listener listener) {
        const Id id = ++lastId_;
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(listener), false}));
        return id;
    }
    void Unsubscribe(Id id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id != id) continue;
            (*it)->removed = true;
            entries_.erase(it);
            return;
        }
    }
    void Raise(Args... args) const {
        const auto snapshot = entries_;  // listeners may subscribe or unsubscribe while we call
        for (const auto& e : snapshot)
            if (!e->removed) e->listener(args...);
    }
    size_t Count() const { return entries_.size(); }

  private:
    struct Entry {
        Id id;
        Listener listener;
        bool removed;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    Id lastId_ = 0;
};

}  // namespace fl
