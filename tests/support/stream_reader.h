#pragma once

#include <QCoroAsyncGenerator>
#include <QList>
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace qb {

// Reads a stream from a coroutine the test owns: the reading starts at once, and destroying the reader
// destroys the stream wherever it waits, as a view that lets go of a watch does.
template <class T> class StreamReader {
public:
    struct Seen {
        QList<T> items;
        bool ended = false;
        std::exception_ptr error;
    };

    explicit StreamReader(QCoro::AsyncGenerator<T> stream)
        : _seen(std::make_shared<Seen>()), _reading(read(std::move(stream), _seen))
    {
    }

    const Seen& seen() const { return *_seen; }

private:
    struct Reading {
        struct promise_type {
            Reading get_return_object() noexcept
            {
                return Reading{std::coroutine_handle<promise_type>::from_promise(*this)};
            }
            std::suspend_never initial_suspend() const noexcept { return {}; }
            std::suspend_always final_suspend() const noexcept { return {}; }
            void return_void() const noexcept {}
            void unhandled_exception() const noexcept { std::terminate(); }
        };

        explicit Reading(std::coroutine_handle<promise_type> handle) : handle(handle) {}
        Reading(Reading&& other) noexcept : handle(std::exchange(other.handle, {})) {}
        ~Reading()
        {
            if (handle)
                handle.destroy();
        }

        std::coroutine_handle<promise_type> handle;
    };

    static Reading read(QCoro::AsyncGenerator<T> stream, std::shared_ptr<Seen> seen)
    {
        try {
            // A plain loop: g++ 12 cannot type QCORO_FOREACH inside a template.
            auto it = co_await stream.begin();
            while (it != stream.end()) {
                seen->items.append(*it);
                co_await ++it;
            }
        } catch (...) {
            seen->error = std::current_exception();
        }
        seen->ended = true;
    }

    std::shared_ptr<Seen> _seen;
    Reading _reading;
};

} // namespace qb
