#pragma once

#include "core/utils/async/shared_result.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/errors/describe.h"
#include "json/app_exception.h"

#include <QCoroTask>
#include <QString>
#include <type_traits>

namespace qb {

namespace detail {

template <class T> QCoro::Task<> deliver(QCoro::Task<T> task, std::shared_ptr<SharedResult<T>> outcome)
{
    std::exception_ptr error;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            outcome->resolve();
        } else {
            T value = co_await std::move(task);
            outcome->resolve(std::move(value));
        }
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    // Only this task still holds the outcome: its awaiter is gone, so a fault would be lost.
    const bool unread = outcome.use_count() == 1;
    outcome->fail(error);
    if (unread && !errorAs<AppException>(error))
        std::rethrow_exception(error);
}

} // namespace detail

// Awaits `task` from a coroutine that may be destroyed while it waits (a generator whose reader lets
// go): QCoro's Task awaiter would later resume the freed frame. The task runs on by itself and delivers
// through a SharedResult whose awaiter, destroyed first, is forgotten, so the late result touches
// nothing. A programming fault that nobody is left to read is reported as spawnDetached does, under
// `where`.
//
//   MiddlewareResponse first = co_await detached(chain->run(context), where);
template <class T> [[nodiscard]] detail::ResultAwaiter<SharedResult<T>> detached(QCoro::Task<T> task, QString where)
{
    auto outcome = SharedResult<T>::create();
    spawnDetached(detail::deliver(std::move(task), outcome), std::move(where));
    return detail::ResultAwaiter<SharedResult<T>>(std::move(outcome));
}

} // namespace qb
