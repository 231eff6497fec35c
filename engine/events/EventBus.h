#pragma once
// events — the named-event bus.
//
// Register (name, object, member) appends a handler; registering it twice calls it twice. Unregister
// removes the first entry with the same object and member. Execute calls the handlers registered at that
// moment from the last registered to the first; one that unregisters (itself or another) during the call
// is not called afterwards, one registered during the call waits for the next Execute. Arguments are
// checked at run time: a handler whose signature differs from the raise is skipped with a logged error.
// A handler whose scene object has been destroyed is dropped silently.
#include <array>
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

namespace fl {

class EventBus {
  public:
    static EventBus& Global();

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
        Dispatch(name, typeid(Signature<Args...>), SignatureText<Args...>(), &packed);
    }

    size_t HandlerCount(const std::string& name) const;
    void Clear() { handlers_.clear(); }

  private:
    template <class... Args>
    using Signature = void(std::decay_t<Args>...);

    struct Entry {
        const void* object = nullptr;
        std::shared_ptr<LifeToken> token;  // set when the object is a scene object
        std::type_index memberType = typeid(void);
        std::array<unsigned char, 32> memberBytes{};
        std::type_index signature = typeid(void);
        std::string signatureText;
        std::function<void(const void*)> call;
        bool removed = false;
        bool SameHandler(const Entry& o) const {
            return object == o.object && memberType == o.memberType && memberBytes == o.memberBytes;
        }
    };

    template <class C, class M>
    static std::shared_ptr<Entry> MakeEntryFor(C* object, M member, std::type_index signature,
                                               std::string text) {
        static_assert(sizeof(M) <= 32, "handler pointer too large");
        auto e = std::make_shared<Entry>();
        e->object = object;
        if constexpr (std::is_base_of_v<Object, C>) {
            if (object) e->token = object->Token();
        }
        e->memberType = typeid(M);
        std::memcpy(e->memberBytes.data(), &member, sizeof(M));
        e->signature = signature;
        e->signatureText = std::move(text);
        return e;
    }
    template <class C, class... Args>
    static std::shared_ptr<Entry> MakeEntry(C* object, void (C::*method)(Args...)) {
        return MakeEntryFor(object, method, typeid(Signature<Args...>), SignatureText<Args...>());
    }
    template <class... Args>
    static std::shared_ptr<Entry> MakeFreeEntry(void (*fn)(Args...)) {
        return MakeEntryFor(static_cast<const char*>(nullptr), fn, typeid(Signature<Args...>),
                            SignatureText<Args...>());
    }

    template <class... Args>
    static std::string SignatureText() {
        std::string text = "(";
        ((text += TypeName(typeid(std::decay_t<Args>)) + ", "), ...);
        if (text.size() > 1) text.resize(text.size() - 2);
        return text + ")";
    }

    void Add(const std::string& name, std::shared_ptr<Entry> e);
    void Remove(const std::string& name, const Entry& probe);
    void Dispatch(const std::string& name, std::type_index signature, const std::string& text,
                  const void* packed);

    std::unordered_map<std::string, std::vector<std::shared_ptr<Entry>>> handlers_;
};

}  // namespace fl
