/*
 * Keeps a list of handlers and calls them in order of registration for each dispatched event.
 */
#include "engine/platform/SdlEventHub.h"

#include <algorithm>

namespace fl {

namespace {
struct Entry {
    int id;
    SdlEventHub::Handler handler;
};
std::vector<Entry>& Handlers() {
    static std::vector<Entry> handlers;
    return handlers;
}
int g_nextId = 1;
}  // namespace

int SdlEventHub::AddHandler(Handler handler) {
    Handlers().push_back({g_nextId, std::move(handler)});
    return g_nextId++;
}

void SdlEventHub::RemoveHandler(int id) {
    std::erase_if(Handlers(), [id](const Entry& e) { return e.id == id; });
}

void SdlEventHub::Dispatch(const SDL_Event& event) {
    // A handler removed during dispatch still gets this event; one added gets the next.
    auto snapshot = Handlers();  // a handler may add or remove handlers
    for (auto& e : snapshot)
        e.handler(event);
}

void SdlEventHub::Clear() {
    // g_nextId runs on, so an old id cannot remove a later handler.
    Handlers().clear();
}

}  // namespace fl
