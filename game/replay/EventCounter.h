#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/events/EventBus.h"

namespace fl {

// Counts every event raised on a bus by name while it lives, listened to or not.
// Observes every event.
class EventCounter {
  public:
    explicit EventCounter(EventBus& bus = EventBus::Global());
    ~EventCounter();
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    const std::map<std::string, int64_t>& Counts() const { return counts_; }

  private:
    EventBus& bus_;
    int observer_ = 0;
    std::map<std::string, int64_t> counts_;
};

}  // namespace fl
