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

protected:
    struct Awaiter {
        SharedWaitList* owner;
        bool await_ready() const noexcept { return owner->_settled; }
        void await_suspend(std::coroutine_handle<> handle) { owner->_waiters.push_back(handle); }
        void await_resume() const noexcept {}
    };

    Awaiter settledAwaiter() { return Awaiter{this}; }

    void settle()
    {
        _settled = true;
        auto waiters = std::move(_waiters);
        _waiters.clear();
        for (auto handle : waiters)
            handle.resume();
    }

    bool _settled = false;
    std::exception_ptr _error;

private:
    std::vector<std::coroutine_handle<>> _waiters;
};

} // namespace detail

// One result that any number of callers await (a refresh in flight, a de-duplicated request).
// Held by shared_ptr; an unread failure raises nothing.
template<class T> class SharedResult : public detail::SharedWaitList,
                                       public std::enable_shared_from_this<SharedResult<T>> {
public:
    static std::shared_ptr<SharedResult> create() { return std::shared_ptr<SharedResult>(new SharedResult); }

    void resolve(T value)
    {
        if (_settled)
            return;
        _value = std::move(value);
        settle();
    }

    void fail(std::exception_ptr error)
    {
        if (_settled)
            return;
        _error = std::move(error);
        settle();
    }

    [[nodiscard]] QCoro::Task<T> wait() const
    {
        auto self = std::const_pointer_cast<SharedResult>(this->shared_from_this());
        co_await self->settledAwaiter();
        if (self->_error)
            std::rethrow_exception(self->_error);
        // A copy for each waiter: QCoro's return_value moves from a non-const lvalue.
        co_return T(*self->_value);
    }

private:
    SharedResult() = default;
    std::optional<T> _value;
};

template<> class SharedResult<void> : public detail::SharedWaitList,
                                      public std::enable_shared_from_this<SharedResult<void>> {
public:
    static std::shared_ptr<SharedResult> create() { return std::shared_ptr<SharedResult>(new SharedResult); }

    void resolve()
    {
        if (!_settled)
            settle();
    }

    void fail(std::exception_ptr error)
    {
        if (_settled)
            return;
        _error = std::move(error);
        settle();
    }

    [[nodiscard]] QCoro::Task<> wait() const
    {
        auto self = std::const_pointer_cast<SharedResult>(shared_from_this());
        co_await self->settledAwaiter();
        if (self->_error)
            std::rethrow_exception(self->_error);
    }

private:
    SharedResult() = default;
};

} // namespace qb
