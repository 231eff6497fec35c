#pragma once
// events — the named-event bus.
//
// Register (event, object, member) appends a handler; registering it twice calls it twice. Unregister
// removes the first entry with the same object and member. Execute calls the handlers registered at that
// moment from the last registered to the first; one that unregisters (itself or another) during the call
// is not called afterwards, one registered during the call waits for the next Execute. A handler whose
// scene object has been destroyed is dropped silently. Observers see the name of every Execute before its
// handlers run, listened to or not: run reports count events with them.
//
// Events of a catalogue are TypedEvent constants, and the overloads that take one are checked by the
// compiler: a raise converts its values to the event's types (a subclass pointer raised for an event of
// the base class reaches a handler of the base class), and a handler whose parameters cannot take them,
// or a raise that does not convert, does not compile. Plain names are the untyped path: there the types are
// checked at run time, and a handler whose signature differs from the raise is skipped with a logged error.
#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/events/TypedEvent.h"

namespace fl {

class EventBus {
  public:
    static EventBus& Global();

    // ---- Typed events (the catalogue's) ----

    // `method` may be inherited: a unit's OnEnable registers its base class's handler with `this`.
    template <class... E, class C, class M, class... H>
    requires std::derived_from<C, M> && HandlerReceives<event_detail::Types<H...>, E...>
    void Register(const TypedEvent<E...>& event, C* object, void (M::*method)(H...)) {
        // Known by the class that declares the method, so that a base class's OnDisable unregisters
        // what a subclass registered; the token is the object's.
        M* target = object;
        auto e = MakeEntryFor(target, method, typeid(Signature<E...>), &SignatureText<E...>);
        if constexpr (std::is_base_of_v<Object, C> && !std::is_base_of_v<Object, M>) {
            if (object) e->token = object->Token();
        }
        e->call = [target, method](const void* packed) {
            std::apply([&](const auto&... a) { (target->*method)(a...); },
                       *static_cast<const std::tuple<E...>*>(packed));
        };
        Add(event.name, std::move(e));
    }
    template <class... E, class... H>
    requires HandlerReceives<event_detail::Types<H...>, E...>
    void Register(const TypedEvent<E...>& event, void (*fn)(H...)) {
        auto e = MakeEntryFor(static_cast<const char*>(nullptr), fn, typeid(Signature<E...>),
                              &SignatureText<E...>);
        e->call = [fn](const void* packed) {
            std::apply([&](const auto&... a) { fn(a...); }, *static_cast<const std::tuple<E...>*>(packed));
        };
        Add(event.name, std::move(e));
    }

    template <class... E, class C, class M, class... H>
    requires std::derived_from<C, M> && HandlerReceives<event_detail::Types<H...>, E...>
    void Unregister(const TypedEvent<E...>& event, C* object, void (M::*method)(H...)) {
        M* target = object;
        Remove(event.name, *MakeEntryFor(target, method, typeid(void), nullptr));
    }
    template <class... E, class... H>
    requires HandlerReceives<event_detail::Types<H...>, E...>
    void Unregister(const TypedEvent<E...>& event, void (*fn)(H...)) {
        Remove(event.name, *MakeEntryFor(static_cast<const char*>(nullptr), fn, typeid(void), nullptr));
    }

    template <class... E, class... A>
    requires RaiseConverts<event_detail::Types<A&&...>, E...>
    void Execute(const TypedEvent<E...>& event, A&&... args) {
        const std::tuple<E...> packed(std::forward<A>(args)...);
        Dispatch(event.name, typeid(Signature<E...>), &SignatureText<E...>, &packed);
    }

    template <class... E>
    size_t HandlerCount(const TypedEvent<E...>& event) const {
        return HandlerCount(std::string(event.name));
    }

    // ---- Untyped: by plain name, types checked at run time ----

    template <class C, class... Args>
    void Register(const std::string& name, C* object, void (C::*method)(Args...)) {
        auto e = MakeEntry(object, method);
        e->call = [object, method](const void* packed) {
            std::apply([&](const auto&... a) { (object->*method)(a...); },
                       *static_cast<const std::tuple<std::decay_t<Args>...>*>(packed));
        };
        Add(name, std::move(e));
    }
    template <class... Args>
    void Register(const std::string& name, void (*fn)(Args...)) {
        auto e = MakeFreeEntry(fn);
        e->call = [fn](const void* packed) {
            std::apply([&](const auto&... a) { fn(a...); },
                       *static_cast<const std::tuple<std::decay_t<Args>...>*>(packed));
        };
        Add(name, std::move(e));
    }

    template <class C, class... Args>
    void Unregister(const std::string& name, C* object, void (C::*method)(Args...)) {
        auto probe = MakeEntry(object, method);
        Remove(name, *probe);
    }
    template <class... Args>
    void Unregister(const std::string& name, void (*fn)(Args...)) {
        auto probe = MakeFreeEntry(fn);
        Remove(name, *probe);
    }

    template <class... Args>
    void Execute(const std::string& name, Args... args) {
        std::tuple<std::decay_t<Args>...> packed(args...);
        Dispatch(name, typeid(Signature<Args...>), &SignatureText<std::decay_t<Args>...>, &packed);
    }

    size_t HandlerCount(const std::string& name) const;
    void Clear() { handlers_.clear(); }  // handlers only; observers stay until removed

    using Observer = std::function<void(const std::string& name)>;
    int AddObserver(Observer observer);
    void RemoveObserver(int id);

  private:
    template <class... Args>
    using Signature = void(std::decay_t<Args>...);

    struct Entry {
        const void* object = nullptr;
        std::shared_ptr<LifeToken> token;  // set when the object is a scene object
        std::type_index memberType = typeid(void);
        std::array<unsigned char, 32> memberBytes{};
        std::type_index signature = typeid(void);
        std::string (*signatureText)() = nullptr;  // only a mismatch needs the text
        std::function<void(const void*)> call;
        bool removed = false;
        bool SameHandler(const Entry& o) const {
            return object == o.object && memberType == o.memberType && memberBytes == o.memberBytes;
        }
    };

    template <class C, class M>
    static std::shared_ptr<Entry> MakeEntryFor(C* object, M member, std::type_index signature,
                                               std::string (*text)()) {
        static_assert(sizeof(M) <= 32, "handler pointer too large");
        auto e = std::make_shared<Entry>();
        e->object = object;
        if constexpr (std::is_base_of_v<Object, C>) {
            if (object) e->token = object->Token();
        }
        e->memberType = typeid(M);
        std::memcpy(e->memberBytes.data(), &member, sizeof(M));
        e->signature = signature;
        e->signatureText = text;
        return e;
    }
    template <class C, class... Args>
    static std::shared_ptr<Entry> MakeEntry(C* object, void (C::*method)(Args...)) {
        return MakeEntryFor(object, method, typeid(Signature<Args...>),
                            &SignatureText<std::decay_t<Args>...>);
    }
    template <class... Args>
    static std::shared_ptr<Entry> MakeFreeEntry(void (*fn)(Args...)) {
        return MakeEntryFor(static_cast<const char*>(nullptr), fn, typeid(Signature<Args...>),
                            &SignatureText<std::decay_t<Args>...>);
    }

    template <class... Args>
    static std::string SignatureText() {
        std::string text = "(";
        ((text += TypeName(typeid(Args)) + ", "), ...);
        if (text.size() > 1) text.resize(text.size() - 2);
        return text + ")";
    }

    void Add(const std::string& name, std::shared_ptr<Entry> e);
    void Remove(const std::string& name, const Entry& probe);
    void Dispatch(const std::string& name, std::type_index signature, std::string (*text)(),
                  const void* packed);

    std::unordered_map<std::string, std::vector<std::shared_ptr<Entry>>> handlers_;
    std::vector<std::pair<int, Observer>> observers_;
    int nextObserverId_ = 1;
};

}  // namespace fl
