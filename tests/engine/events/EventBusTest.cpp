/*
 * Registers member functions under event names, raises the events and compares the recorded calls.
 * Handlers run from the last registered to the first, and most of the expected sequences rest on
 * that order. The tests also change the handler list while an event is being raised, raise events
 * with arguments that don't fit, and destroy a component that is still registered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/events/EventBus.h"
#include "support/LogCapture.h"

namespace fl {
namespace {

struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    EventBus* bus = nullptr;
    void OnPlain() { calls->push_back(name); }
    void OnChanged(int id, int amount) {
        calls->push_back(name + ":" + std::to_string(id) + "," + std::to_string(amount));
    }
    // Records the call, then removes itself while the event is still being raised. Needs bus to be
    // set, which the two-value initialisers leave null.
    void OnceOnly() {
        calls->push_back(name);
        bus->Unregister("Tick", this, &Listener::OnceOnly);
    }
};

TEST(EventBus, LastRegisteredFirstAndDuplicatesCalledTwice) {
    EventBus bus;
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    bus.Register("Tick", &a, &Listener::OnPlain);
    bus.Register("Tick", &b, &Listener::OnPlain);
    bus.Register("Tick", &a, &Listener::OnPlain);
    bus.Execute("Tick");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));

    // Unregister removes the first match only: the earliest "a".
    calls.clear();
    bus.Unregister("Tick", &a, &Listener::OnPlain);
    bus.Execute("Tick");
    // The list is now b, a and runs backwards. Had the later "a" been removed instead, the result
    // would be b, a.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    calls.clear();
    // Raising or unregistering a name without handlers does nothing.
    bus.Execute("Nobody listens");
    bus.Unregister("Nobody listens", &a, &Listener::OnPlain);
    EXPECT_TRUE(calls.empty());
}

TEST(EventBus, HandlerMayUnregisterItselfOrOthersDuringExecute) {
    EventBus bus;
    std::vector<std::string> calls;
    Listener a{&calls, "a", &bus}, b{&calls, "b", &bus}, c{&calls, "c", &bus};
    bus.Register("Tick", &a, &Listener::OnceOnly);
    bus.Register("Tick", &b, &Listener::OnceOnly);
    bus.Register("Tick", &c, &Listener::OnPlain);
    bus.Execute("Tick");
    bus.Execute("Tick");
    // The first raise runs c, b, a, and both b and a drop out during it without making the bus
    // skip a neighbour. The second raise finds only c.
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "b", "a", "c"}));
    EXPECT_EQ(bus.HandlerCount("Tick"), 1u);

    // A handler that removes one not yet called stops that call.
    struct Remover {
        EventBus* bus;
        Listener* victim;
        void Go() { bus->Unregister("Tock", victim, &Listener::OnPlain); }
    } remover{&bus, &a};
    calls.clear();
    bus.Register("Tock", &a, &Listener::OnPlain);
    // Registered last so that it runs first and can remove the other handler before its turn.
    bus.Register("Tock", &remover, &Remover::Go);
    bus.Execute("Tock");
    EXPECT_TRUE(calls.empty());
}

TEST(EventBus, ArgumentsArePassedAndMismatchesAreLoggedNotCalled) {
    EventBus bus;
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    bus.Register("ResourceChangedEvent", &a, &Listener::OnChanged);
    bus.Execute("ResourceChangedEvent", 2, -5);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:2,-5"}));

    test::LogCapture logs;
    // One argument too few, then a bool where an int is expected: the types must match exactly,
    // with no conversion from bool to int.
    bus.Execute("ResourceChangedEvent", 2);
    bus.Execute("ResourceChangedEvent", 2, true);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(logs.Count(Log::Level::Error), 2u);
    EXPECT_TRUE(logs.Contains("ResourceChangedEvent"));
    // Neither raise had the types (int, int), so this part of the message must name what the
    // handler expects.
    EXPECT_TRUE(logs.Contains("(int, int)"));
}

TEST(EventBus, DestroyedSceneObjectsAreNeverCalled) {
    Engine engine;
    EventBus bus;
    struct Watcher : Component {
        int* hits;
        explicit Watcher(int* h) : hits(h) {}
        void OnLevelCompleted() { ++*hits; }
    };
    int hits = 0;
    Watcher* w = GameObject::Create("w")->AddComponent<Watcher>(&hits);
    bus.Register("LevelCompleted", w, &Watcher::OnLevelCompleted);
    GameObject::Destroy(w->gameObject());
    // Lets the pending destruction finish before the event is raised.
    engine.Frame(0.016f);  // gone without unregistering
    bus.Execute("LevelCompleted");
    EXPECT_EQ(hits, 0);
    // Counted after the raise, so it shows that the dead entry is gone by then, not at which
    // moment it was dropped.
    EXPECT_EQ(bus.HandlerCount("LevelCompleted"), 0u);
}

}  // namespace
}  // namespace fl
