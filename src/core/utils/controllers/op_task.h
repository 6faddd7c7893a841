#pragma once

#include "core/utils/controllers/operation_context.h"

#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace qb {

// The coroutine type of operation bodies. Eager like QCoro::Task and awaitable from any Task. It takes
// the operation context that is current when it is called and reinstalls it around every resumption,
// handing the resumer's context back whenever it suspends or ends, so OperationContext::current() is
// right in all code the body runs. Await Tasks, OpTasks and qCoro(…) wrappers in it, not raw Qt objects.
template <class T = void> class OpTask;

namespace detail {

template <class A> decltype(auto) awaiterOf(A&& awaitable)
{
    if constexpr (requires { std::forward<A>(awaitable).operator co_await(); })
        return std::forward<A>(awaitable).operator co_await();
    else if constexpr (requires { operator co_await(std::forward<A>(awaitable)); })
        return operator co_await(std::forward<A>(awaitable));
    else
        return std::forward<A>(awaitable);
}

// An awaiter handed back as a reference stays one; anything else is held by value.
template <class A>
using HeldAwaiter = std::conditional_t<std::is_lvalue_reference_v<decltype(awaiterOf(std::declval<A>()))>,
                                       decltype(awaiterOf(std::declval<A>())),
                                       std::remove_cvref_t<decltype(awaiterOf(std::declval<A>()))>>;

class OpPromiseBase {
public:
    OpPromiseBase() : _context(OperationContext::current()), _outer(_context) {}

    std::suspend_never initial_suspend() const noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> handle) noexcept
        {
            OpPromiseBase& promise = handle.promise();
            promise.leave();
            if (promise._abandoned) {
                handle.destroy();
                return std::noop_coroutine();
            }
            return promise._continuation ? promise._continuation : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() const noexcept { return {}; }

    void unhandled_exception() noexcept { _error = std::current_exception(); }

    template <class Inner> struct ContextAwaiter {
        OpPromiseBase* promise;
        Inner inner;
        bool suspended = false;

        bool await_ready() { return inner.await_ready(); }
        // Nothing may touch this awaiter after the inner await_suspend: it can resume and end the frame.
        template <class Handle> auto await_suspend(Handle handle)
        {
            suspended = true;
            promise->leave();
            return inner.await_suspend(handle);
        }
        decltype(auto) await_resume()
        {
            if (suspended)
                promise->enter();
            return inner.await_resume();
        }
    };

    template <class A> ContextAwaiter<HeldAwaiter<A>> await_transform(A&& awaitable)
    {
        return ContextAwaiter<HeldAwaiter<A>>{this, awaiterOf(std::forward<A>(awaitable))};
    }

    // The awaiting side: one continuation; a task dropped before it ends lets the frame free itself.
    void setContinuation(std::coroutine_handle<> continuation) { _continuation = continuation; }
    void abandon()
    {
        _abandoned = true;
        _continuation = nullptr;
    }

protected:
    std::exception_ptr _error;

private:
    void enter() noexcept { _outer = OperationContext::exchange(_context); }
    void leave() noexcept { OperationContext::exchange(std::move(_outer)); }

    std::shared_ptr<const OperationContext> _context;
    std::shared_ptr<const OperationContext> _outer;
    std::coroutine_handle<> _continuation;
    bool _abandoned = false;
};

template <class T> class OpPromise : public OpPromiseBase {
public:
    OpTask<T> get_return_object() noexcept;
    template <class V>
    requires std::constructible_from<T, V>
    void return_value(V&& value) { _value.emplace(std::forward<V>(value)); }
    T result()
    {
        if (_error)
            std::rethrow_exception(_error);
        return std::move(*_value);
    }

private:
    std::optional<T> _value;
};

template <> class OpPromise<void> : public OpPromiseBase {
public:
    OpTask<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void result()
    {
        if (_error)
            std::rethrow_exception(_error);
    }
};

} // namespace detail

template <class T> class [[nodiscard]] OpTask {
public:
    using promise_type = detail::OpPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    explicit OpTask(Handle handle) : _handle(handle) {}
    OpTask(OpTask&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    OpTask& operator=(OpTask&& other) noexcept
    {
        if (this != &other) {
            release();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    OpTask(const OpTask&) = delete;
    OpTask& operator=(const OpTask&) = delete;
    ~OpTask() { release(); }

    bool isReady() const { return !_handle || _handle.done(); }

    auto operator co_await() noexcept
    {
        struct Awaiter {
            Handle handle;
            bool await_ready() const noexcept { return handle.done(); }
            void await_suspend(std::coroutine_handle<> awaiting) noexcept
            {
                handle.promise().setContinuation(awaiting);
            }
            T await_resume() { return handle.promise().result(); }
        };
        return Awaiter{_handle};
    }

private:
    void release()
    {
        if (!_handle)
            return;
        if (_handle.done())
            _handle.destroy();
        else
            _handle.promise().abandon();
        _handle = nullptr;
    }

    Handle _handle;
};

namespace detail {

template <class T> OpTask<T> OpPromise<T>::get_return_object() noexcept
{
    return OpTask<T>(std::coroutine_handle<OpPromise<T>>::from_promise(*this));
}

inline OpTask<void> OpPromise<void>::get_return_object() noexcept
{
    return OpTask<void>(std::coroutine_handle<OpPromise<void>>::from_promise(*this));
}

} // namespace detail

} // namespace qb
