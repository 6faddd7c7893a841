#pragma once

#include <QCoroTask>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace qb {

namespace detail {

// The waiting half of SharedResult: settles once, resumes every waiter inside resolve/fail.
class SharedWaitList {
public:
    bool settled() const { return _settled; }

    // One suspended coroutine, listed until the result settles.
    struct Waiter {
        std::coroutine_handle<> handle;
        bool listed = false;
    };
    void add(Waiter& waiter)
    {
        waiter.listed = true;
        _waiters.push_back(&waiter);
    }
    // For a waiter destroyed before the result settles (its coroutine was destroyed where it waits,
    // e.g. a generator dropped by its reader): nothing resumes it then.
    void forget(Waiter& waiter)
    {
        if (waiter.listed)
            std::erase(_waiters, &waiter);
    }

protected:
    // The caller keeps the list alive: a resumed waiter may drop the last reference to it.
    void settle()
    {
        _settled = true;
        // One at a time: a resumed coroutine may destroy others that wait here.
        while (!_waiters.empty()) {
            Waiter* next = _waiters.front();
            _waiters.erase(_waiters.begin());
            next->listed = false;
            next->handle.resume();
        }
    }

    bool _settled = false;
    std::exception_ptr _error;

private:
    std::vector<Waiter*> _waiters;
};

// Awaits a SharedResult from any coroutine and keeps it alive while it waits.
template <class Result> class ResultAwaiter {
public:
    explicit ResultAwaiter(std::shared_ptr<Result> result) : _result(std::move(result)) {}
    ResultAwaiter(const ResultAwaiter&) = delete;
    ResultAwaiter& operator=(const ResultAwaiter&) = delete;
    ~ResultAwaiter() { _result->forget(_waiter); }

    bool await_ready() const noexcept { return _result->settled(); }
    void await_suspend(std::coroutine_handle<> handle)
    {
        _waiter.handle = handle;
        _result->add(_waiter);
    }
    auto await_resume() const { return _result->take(); }

private:
    std::shared_ptr<Result> _result;
    SharedWaitList::Waiter _waiter;
};

} // namespace detail

// One result that any number of callers await (a refresh in flight, a de-duplicated request).
// Held by shared_ptr; an unread failure raises nothing. `co_await *result` is safe inside a coroutine
// that may be destroyed while it waits (a generator); `wait()` is the Task form.
template <class T>
class SharedResult : public detail::SharedWaitList, public std::enable_shared_from_this<SharedResult<T>> {
public:
    static std::shared_ptr<SharedResult> create() { return std::shared_ptr<SharedResult>(new SharedResult); }

    void resolve(T value)
    {
        if (_settled)
            return;
        const auto keep = this->shared_from_this();
        _value = std::move(value);
        settle();
    }

    void fail(std::exception_ptr error)
    {
        if (_settled)
            return;
        const auto keep = this->shared_from_this();
        _error = std::move(error);
        settle();
    }

    detail::ResultAwaiter<SharedResult> operator co_await()
    {
        return detail::ResultAwaiter<SharedResult>(this->shared_from_this());
    }

    [[nodiscard]] QCoro::Task<T> wait() const
    {
        auto self = std::const_pointer_cast<SharedResult>(this->shared_from_this());
        co_return co_await *self;
    }

    // The settled value (a copy for each waiter), or the failure raised.
    T take() const
    {
        if (_error)
            std::rethrow_exception(_error);
        return T(*_value);
    }

private:
    SharedResult() = default;
    std::optional<T> _value;
};

template <>
class SharedResult<void> : public detail::SharedWaitList, public std::enable_shared_from_this<SharedResult<void>> {
public:
    static std::shared_ptr<SharedResult> create() { return std::shared_ptr<SharedResult>(new SharedResult); }

    void resolve()
    {
        if (_settled)
            return;
        const auto keep = shared_from_this();
        settle();
    }

    void fail(std::exception_ptr error)
    {
        if (_settled)
            return;
        const auto keep = shared_from_this();
        _error = std::move(error);
        settle();
    }

    detail::ResultAwaiter<SharedResult> operator co_await()
    {
        return detail::ResultAwaiter<SharedResult>(shared_from_this());
    }

    [[nodiscard]] QCoro::Task<> wait() const
    {
        auto self = std::const_pointer_cast<SharedResult>(shared_from_this());
        co_await *self;
    }

    void take() const
    {
        if (_error)
            std::rethrow_exception(_error);
    }

private:
    SharedResult() = default;
};

} // namespace qb
