#pragma once
// A value made on first use, safely from any thread: worker threads may make it ahead of time
// while the main thread asks for it.
#include <atomic>
#include <functional>
#include <mutex>

namespace engine {

template <class T>
class Lazy {
  public:
    explicit Lazy(std::function<T()> make) : make_(std::move(make)) {}
    Lazy(const Lazy&) = delete;
    Lazy& operator=(const Lazy&) = delete;

    /// The value; the first caller makes it and any other caller waits for it.
    const T& Get() const {
        std::call_once(once_, [this] {
            if (make_) value_ = make_();
            ready_.store(true, std::memory_order_release);
        });
        return value_;
    }
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    /// Changes the made value in place. Only for the thread that owns it, once no other thread
    /// can be reading the value.
    template <class F>
    void Change(F&& change) const {
        change(const_cast<T&>(Get()));
    }
    /// Makes the value again, in place, under the same rule as Change.
    const T& Remake() const {
        Get();
        value_ = make_ ? make_() : T{};
        return value_;
    }

  private:
    std::function<T()> make_;
    mutable std::once_flag once_;
    mutable T value_{};
    mutable std::atomic<bool> ready_{false};
};

}  // namespace engine
