#pragma once
#include <type_traits>

namespace fl {

// One event of a catalogue: its name on the bus and the types of its arguments, as a game declares them:
//   static constexpr TypedEvent<int, int> ResourceChangedEvent{"ResourceChangedEvent"};
// EventBus's overloads that take one check at compile time that a raise converts to Args (as C++ converts
// an argument: a subclass pointer to its base) and that a handler's parameters can receive Args.
template <class... Args>
struct TypedEvent {
    static_assert((std::is_same_v<Args, std::decay_t<Args>> && ...),
                  "an event carries values and pointers, not references or arrays");
    constexpr explicit TypedEvent(const char* eventName) : name(eventName) {}
    const char* name;
};

namespace event_detail {

template <class... T>
struct Types {};

// A handler taking H... can be called with the stored E... (passed as const lvalues).
template <class... H, class... E>
constexpr bool Receives(Types<H...>, Types<E...>) {
    if constexpr (sizeof...(H) != sizeof...(E)) {
        return false;
    } else {
        return (std::is_convertible_v<const E&, H> && ...);
    }
}

// Raised values A... convert to the event's E...
template <class... A, class... E>
constexpr bool Converts(Types<A...>, Types<E...>) {
    if constexpr (sizeof...(A) != sizeof...(E)) {
        return false;
    } else {
        return (std::is_convertible_v<A, E> && ...);
    }
}

}  // namespace event_detail

// A handler with parameters Params... may listen to a TypedEvent<Args...>.
template <class Params, class... Args>
concept HandlerReceives = event_detail::Receives(Params{}, event_detail::Types<Args...>{});

// Values of types Raised... may be raised as a TypedEvent<Args...>.
template <class Raised, class... Args>
concept RaiseConverts = event_detail::Converts(Raised{}, event_detail::Types<Args...>{});

}  // namespace fl
