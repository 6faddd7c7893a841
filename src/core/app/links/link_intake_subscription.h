#pragma once

#include <coroutine>
#include <utility>

namespace qb {

// The coroutine that reads an incoming-link stream, owned by its handle: it starts at once, and
// destroying the handle ends it where it waits, together with the stream it holds. A fault that escapes
// it is reported as fatal.
class LinkIntakeSubscription {
public:
    struct promise_type {
        LinkIntakeSubscription get_return_object() noexcept
        {
            return LinkIntakeSubscription(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() const noexcept { return {}; }
        // Kept after the end, so the handle alone frees the frame.
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept;
    };

    LinkIntakeSubscription(LinkIntakeSubscription&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    LinkIntakeSubscription& operator=(LinkIntakeSubscription&& other) noexcept
    {
        LinkIntakeSubscription moved(std::move(other));
        std::swap(_handle, moved._handle);
        return *this;
    }
    ~LinkIntakeSubscription()
    {
        if (_handle)
            _handle.destroy();
    }

private:
    explicit LinkIntakeSubscription(std::coroutine_handle<promise_type> handle) : _handle(handle) {}

    std::coroutine_handle<promise_type> _handle;
};

} // namespace qb
