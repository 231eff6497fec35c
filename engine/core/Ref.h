#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace fl {

// A weak handle to a scene object, a component, or an interface implemented by a component.
// It yields null once its target has been destroyed; keep these across frames, never raw pointers.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Reset(other.Get()); }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        token_.reset();
        if (!target) return;
        const Object* object = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = target;
        } else {
            object = dynamic_cast<const Object*>(target);
        }
        if (object) {
            token_ = object->Token();
        } else {
            ptr_ = nullptr;  // not a scene object: there is nothing to watch
        }
    }

    T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Two refs are equal when they name the same object, dead or alive.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return token_ == other.RawToken();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    const std::shared_ptr<LifeToken>& RawToken() const { return token_; }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace fl
