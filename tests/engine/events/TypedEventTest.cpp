/*
 * Checks events that carry their argument types, partly while compiling and partly at run time.
 * Two concepts ask whether a raise or a registration would compile, and the static assertions list
 * what must be accepted and what must be refused. The tests then run accepted calls through a bus
 * and compare the order and content of the recorded calls. They also show that typed and
 * plain-name calls share one handler list, so a raise by plain name can still mismatch and is
 * caught only when it runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/events/EventBus.h"
#include "support/LogCapture.h"

namespace fl {
namespace {

// A catalogue shaped like the game's: a building event whose argument is the base class.
struct BuildingBase {
    virtual ~BuildingBase() = default;
    std::string name;
};
struct Barracks : BuildingBase {};
struct Unit {};
enum class Kind { Archer, Warrior };

// Each constant ties a name to its argument types. The name is what the bus files handlers under,
// so "Tick" as a plain string reaches the same list.
struct TestEvents {
    static constexpr TypedEvent<BuildingBase*, bool> BuildingBuilt{"BuildingBuilt"};
    static constexpr TypedEvent<Kind, int> LevelUp{"LevelUp"};
    static constexpr TypedEvent<> Tick{"Tick"};
};

struct Listener {
    std::vector<std::string> calls;
    void OnBuildingBuilt(BuildingBase* building, bool force) {
        calls.push_back(building->name + (force ? ":forced" : ":built"));
    }
    // Takes a pointer to const, which a plain base pointer converts to, so it can listen to the
    // same event as the handler above.
    void OnConstBuilding(const BuildingBase* building, bool) { calls.push_back("const " + building->name); }
    void OnBarracks(Barracks*, bool) {}
    void OnUnit(Unit*, bool) {}
    void OnLevelUp(Kind kind, int level) {
        calls.push_back((kind == Kind::Archer ? "archer " : "warrior ") + std::to_string(level));
    }
    void OnLevelAsInt(int, int) {}
    void OnTick() { calls.push_back("tick"); }
    void OnTickWithArgument(int) {}
};

// What the compiler allows: a raise must convert to the event's types, a handler must take them.
template <class Event, class... Raised>
concept CanRaise = requires(EventBus& bus, const Event& event, Raised... values) {
    // A requires expression sees only whether the call itself is valid. Execute must therefore
    // refuse bad arguments in its declaration; a static_assert inside its body would not turn this
    // false.
    bus.Execute(event, values...);
};
template <class Event, class Method>
concept CanListen = requires(EventBus& bus, const Event& event, Listener* listener, Method method) {
    // Both calls must compile, so a handler that could be registered but not removed would fail
    // the check.
    bus.Register(event, listener, method);
    bus.Unregister(event, listener, method);
};
using Built = decltype(TestEvents::BuildingBuilt);
using LevelUp = decltype(TestEvents::LevelUp);
using Tick = decltype(TestEvents::Tick);

static_assert(CanRaise<Built, BuildingBase*, bool>);
static_assert(CanRaise<Built, Barracks*, bool>, "a subclass pointer converts to the base");
// A null building is a legal argument, so handlers of such an event can't count on the pointer
// being set.
static_assert(CanRaise<Built, std::nullptr_t, bool>);
static_assert(!CanRaise<Built, Unit*, bool>, "an unrelated pointer does not");
static_assert(!CanRaise<Built, const BuildingBase*, bool>, "nor does a pointer to const");
static_assert(!CanRaise<Built, BuildingBase*>, "the argument count is the event's");
static_assert(!CanRaise<Built, BuildingBase*, bool, int>);
static_assert(CanRaise<LevelUp, Kind, int>);
// A scoped enum has no implicit conversion from int, so a bare number can't pass for a kind.
static_assert(!CanRaise<LevelUp, int, int>, "an int is not a unit kind");
static_assert(!CanRaise<LevelUp, Kind, std::string>);
static_assert(CanRaise<Tick>);
static_assert(!CanRaise<Tick, int>);

static_assert(CanListen<Built, decltype(&Listener::OnBuildingBuilt)>);
static_assert(CanListen<Built, decltype(&Listener::OnConstBuilding)>);
// The event promises just a BuildingBase*, which may point to some other building, and a base
// pointer doesn't convert implicitly to a subclass pointer.
static_assert(!CanListen<Built, decltype(&Listener::OnBarracks)>, "a base may not reach a subclass handler");
static_assert(!CanListen<Built, decltype(&Listener::OnUnit)>);
// A handler can't leave out arguments it has no use for; the parameter count must agree.
static_assert(!CanListen<Built, decltype(&Listener::OnTick)>);
static_assert(CanListen<LevelUp, decltype(&Listener::OnLevelUp)>);
// The same barrier in the other direction: Kind doesn't turn into int by itself.
static_assert(!CanListen<LevelUp, decltype(&Listener::OnLevelAsInt)>);
static_assert(CanListen<Tick, decltype(&Listener::OnTick)>);
static_assert(!CanListen<Tick, decltype(&Listener::OnTickWithArgument)>);

TEST(TypedEvent, ASubclassRaisedReachesTheBaseClassHandler) {
    EventBus bus;
    Listener listener;
    bus.Register(TestEvents::BuildingBuilt, &listener, &Listener::OnBuildingBuilt);
    bus.Register(TestEvents::BuildingBuilt, &listener, &Listener::OnConstBuilding);
    Barracks barracks;
    barracks.name = "barracks";
    test::LogCapture logs;
    // Passes a Barracks*, which must be converted to the event's BuildingBase* before it is stored
    // or compared. Otherwise the run-time type check would see a mismatch and log it.
    bus.Execute(TestEvents::BuildingBuilt, &barracks, false);
    bus.Execute(TestEvents::BuildingBuilt, static_cast<BuildingBase*>(&barracks), true);
    // Two rounds of two calls, each starting with the const handler because it was registered
    // last.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"const barracks", "barracks:built", "const barracks",
                                                        "barracks:forced"}));
    EXPECT_TRUE(logs.Lines().empty());
}

TEST(TypedEvent, OrderDuplicatesAndUnregisterAreTheBussRules) {
    EventBus bus;
    Listener a, b;
    bus.Register(TestEvents::Tick, &a, &Listener::OnTick);
    bus.Register(TestEvents::Tick, &b, &Listener::OnTick);
    bus.Register(TestEvents::Tick, &a, &Listener::OnTick);
    EXPECT_EQ(bus.HandlerCount(TestEvents::Tick), 3u);
    bus.Unregister(TestEvents::Tick, &a, &Listener::OnTick);
    bus.Execute(TestEvents::Tick);
    // One of a's two registrations is gone, so a single raise reaches a and b once each.
    EXPECT_EQ(a.calls.size(), 1u);
    EXPECT_EQ(b.calls.size(), 1u);
    // The same name on the untyped path is the same list.
    EXPECT_EQ(bus.HandlerCount("Tick"), 2u);
    bus.Execute("Tick");
    EXPECT_EQ(a.calls.size(), 2u);
}

// An inherited handler registered with the subclass's `this` is removed by the base class's own
// unregister, as OnEnable and OnDisable of a class hierarchy do it.
struct Fighter : Component {
    int completed = 0;
    void OnTick() { ++completed; }
    // Here this is a Fighter*, while Join passes a Knight*. Removal works only if the bus treats
    // both as the same receiver.
    void Leave(EventBus& bus) { bus.Unregister(TestEvents::Tick, this, &Fighter::OnTick); }
};
struct Knight : Fighter {
    void Join(EventBus& bus) { bus.Register(TestEvents::Tick, this, &Fighter::OnTick); }
};

TEST(TypedEvent, AnInheritedHandlerIsOneHandlerForBaseAndSubclass) {
    Engine engine;
    EventBus bus;
    Knight* knight = GameObject::Create("knight")->AddComponent<Knight>();
    knight->Join(bus);
    bus.Execute(TestEvents::Tick);
    EXPECT_EQ(knight->completed, 1);
    knight->Leave(bus);
    // A count of 1 here would mean that the base class's unregister failed to match the subclass's
    // registration.
    EXPECT_EQ(bus.HandlerCount(TestEvents::Tick), 0u);

    knight->Join(bus);
    GameObject::Destroy(knight->gameObject());
    // The object is destroyed while still registered; this frame completes the destruction before
    // the raise.
    engine.Frame(0.016f);
    bus.Execute(TestEvents::Tick);  // a destroyed subclass object is dropped like any other
    EXPECT_EQ(bus.HandlerCount(TestEvents::Tick), 0u);
}

// A free function, to show that handlers without a receiver are type-checked and removed like
// member functions.
void CountLevel(Kind, int level) {
    static_cast<void>(level);
}

TEST(TypedEvent, AnUntypedRaiseThatDoesNotMatchIsALoggedErrorNotACall) {
    EventBus bus;
    Listener listener;
    bus.Register(TestEvents::LevelUp, &listener, &Listener::OnLevelUp);
    bus.Register(TestEvents::LevelUp, &CountLevel);
    bus.Execute(TestEvents::LevelUp, Kind::Archer, 3);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"archer 3"}));

    test::LogCapture logs;
    // The first argument is an int where both handlers take a Kind, so each of them logs its own
    // error and neither runs.
    bus.Execute("LevelUp", 4, 3);  // a plain name skips the compiler's check: both handlers refuse it
    EXPECT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(logs.Count(Log::Level::Error), 2u);
    // The message is checked in two pieces, leaving open how the enum's name is qualified between
    // the bracket and "Kind".
    EXPECT_TRUE(logs.Contains("'LevelUp' raised with (int, int) but a handler expects ("));
    EXPECT_TRUE(logs.Contains("Kind, int)"));
    // Removed by function pointer alone; the listener's handler stays, which leaves 1.
    bus.Unregister(TestEvents::LevelUp, &CountLevel);
    EXPECT_EQ(bus.HandlerCount(TestEvents::LevelUp), 1u);
}

}  // namespace
}  // namespace fl
