/*
 * Tallies events by name through a bus observer held from construction to destruction.
 */
#include "game/replay/EventCounter.h"

namespace fl {

EventCounter::EventCounter(EventBus& bus) : bus_(bus) {
    observer_ = bus_.AddObserver([this](const std::string& name) { ++counts_[name]; });
}

EventCounter::~EventCounter() {
    bus_.RemoveObserver(observer_);
}

}  // namespace fl
