#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

// The browser build's C++ library (emscripten's) has coroutines only under their draft names.
#if __has_include(<coroutine>)
#include <coroutine>
namespace fl::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace fl::coro
#else
#include <experimental/coroutine>
namespace fl::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace fl::coro
#endif

namespace fl {

// Waits a routine can co_await.
struct NextFrame {};
struct Seconds {
    float value;
};
struct RealSeconds {
    float value;
};
struct WaitUntil {
    std::function<bool()> condition;
};

using RoutineId = uint64_t;

// A C++20 coroutine driven by the engine's scheduler, started with Component::StartRoutine:
//   Routine Blink() { while (true) { Toggle(); co_await Seconds{0.5f}; } }
// A routine may co_await another Routine, which runs to its end first.
class Routine {
  public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    enum class WaitKind { None, Frame, GameTime, RealTime, Condition, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;  // for the timed waits
        uint64_t frame = 0;
        std::function<bool()> condition;
        Handle child;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        struct Suspend {
            bool await_ready() const noexcept { return false; }
            void await_suspend(coro::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Suspend await_transform(NextFrame);
        Suspend await_transform(Seconds s);
        Suspend await_transform(RealSeconds s);
        Suspend await_transform(WaitUntil w);
        Suspend await_transform(Routine&& inner);
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Leaves this wrapper empty, so its destructor does nothing and the caller has to destroy the
    // frame.
    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

  private:
    Handle handle_;
};

}  // namespace fl
