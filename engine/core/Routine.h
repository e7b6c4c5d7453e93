#pragma once
// Timed routines: C++20 coroutines that wait across frames.
//
// A routine is a member coroutine returning `Routine`, started with
// `Component::StartRoutine(...)`. Starting is eager: the routine runs at once, inside the
// call, up to its first wait. It belongs to the component on which it was started and ends
// with that component's object (deactivation or destruction) or when stopped.
//
//   Routine Blink() {
//       while (true) {
//           Flip();
//           co_await Seconds(0.5f);      // game time: stands still at time scale 0
//           co_await RealSeconds(0.1f);  // real time
//           co_await NextFrame();
//       }
//   }
//
// Waiting for another routine: `co_await handle;` with a handle from StartRoutine.
// Never make a capturing lambda a coroutine, and take coroutine parameters by value.
#if __has_include(<coroutine>)
#include <coroutine>
#else
// libc++ 13 (the web toolchain) has coroutines only in std::experimental.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <vector>

#include "engine/core/Time.h"

namespace engine {

class Component;
class World;
struct RoutineState;

enum class WaitKind : std::uint8_t { Frame, GameTime, RealTime, Routine };

/// Refers to a started routine; stays safe to use after the routine has ended.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const RoutineHandle&) const = default;

    /// Waits until the routine ends (at once if it already has). The waiter's own world is
    /// asked, so the answer comes only once it has suspended.
    bool await_ready() const { return false; }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> waiter) const {
        return WaitOn(waiter.promise().state);
    }
    void await_resume() const {}

  private:
    bool WaitOn(RoutineState* waiter) const;
    std::uint64_t id_ = 0;
};

/// The return type of every timed routine. Hand it to Component::StartRoutine; a Routine
/// that is never started never runs.
class [[nodiscard]] Routine {
  public:
    struct promise_type {
        // Frames are made in the current world's arena, one after another in the order they
        // start, so that the frame's walk over them reads memory in order.
        static void* operator new(std::size_t size);
        // Sized: the arena keeps no block's size.
        static void operator delete(void* frame, std::size_t size);

        RoutineState* state = nullptr;
        // The wait in progress, read by the world every frame: kept here in the frame, which
        // the resume touches anyway, rather than in the state, which a frame never reads.
        struct Wait {
            // The frame the wait was begun for (the one after it was begun in), in 32 bits,
            // so that the frame with its arena's word fits in one cache line: the world
            // passes over a routine whose wait was begun in the frame it is walking, and only
            // compares for equality, so the count wrapping every 2^32 frames does not matter.
            // Set by the world as soon as the routine suspends, so that the frame keeps no
            // pointer to the world's frame count. A timed wait keeps the clock value it waits
            // for in the routine's state, read only once the wait's first frame is over.
            std::uint32_t readyFrame = 0;
            // Frame unless a timed or routine wait is in progress; whoever ends one of those
            // sets it back, so that the commonest wait writes nothing.
            WaitKind kind = WaitKind::Frame;
            // It came to its end, or was stopped while it ran: once it suspends, the world
            // must look at its state (its frame goes). One flag, so that a resume is followed
            // by one check.
            bool ending = false;
            // Always zero, so that the whole wait reads as one defined word.
            std::uint16_t unused = 0;
            /// The wait as one word, so that the frame's walk tells its commonest case (a
            /// frame wait begun the frame before) with one comparison.
            std::uint64_t Word() const {
                std::uint64_t word;
                std::memcpy(&word, this, sizeof word);
                return word;
            }
        };
        static_assert(sizeof(Wait) == sizeof(std::uint64_t));
        Wait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // The scheduler destroys the frame, so that a routine that ends is never freed
        // while its caller still holds it.
        std::suspend_always final_suspend() noexcept {
            wait.ending = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : frame_(other.frame_) { other.frame_ = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (frame_) frame_.destroy();
    }
    Handle Release() {
        Handle h = frame_;
        frame_ = {};
        return h;
    }

  private:
    explicit Routine(Handle frame) : frame_(frame) {}
    Handle frame_;
};

/// What the world keeps of a started routine, until the end of the frame after it ends.
struct RoutineState {
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    Routine::Handle frame;  // empty once destroyed
    std::uint64_t id = 0;
    std::uint64_t waitFor = 0;  // Routine: the id waited on
    Component* owner = nullptr;
    World* world = nullptr;
    double until = 0;  // a timed wait: the clock value to reach
    bool dead = false;
    // The owner's other routines, so that stopping them never looks at anyone else's.
    RoutineState* previousOwned = nullptr;
    RoutineState* nextOwned = nullptr;
    // Routines waiting for this one to end, by id.
    std::vector<std::uint64_t> waiters;
};

namespace detail {
struct TimedWait {
    WaitKind kind;
    float seconds;
    bool await_ready() const { return false; }
    // Out of line: it reads the clock of the routine's world.
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};
// Holds and writes nothing, so that the commonest wait adds nothing to a routine's frame: the
// wait's kind is already Frame.
struct FrameWait {
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<>) const {}
    void await_resume() const {}
};
}  // namespace detail

/// Waits one frame.
inline detail::FrameWait NextFrame() {
    return {};
}
/// Waits `seconds` of game time (scaled; stands still at time scale 0). At least one frame.
inline detail::TimedWait Seconds(float seconds) {
    return {WaitKind::GameTime, seconds};
}
/// Waits `seconds` of real time, whatever the time scale. At least one frame.
inline detail::TimedWait RealSeconds(float seconds) {
    return {WaitKind::RealTime, seconds};
}

}  // namespace engine
