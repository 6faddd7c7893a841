#pragma once

#include "support/wait_guard.h"

#include <QCoroTask>
#include <QEventLoop>
#include <exception>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace qb {

// Spins an event loop until the task ends and hands back its value or rethrows its error.
// (QCoro::waitFor never returns from a task that throws.) A task still running once the process has spent
// the guard's processor time on it, or once nothing has happened for a while, is a test failure, not a
// hang (WaitGuard).
namespace detail {

template <class T> struct AwaitSlot {
    std::optional<T> value;
};
template <> struct AwaitSlot<void> {
};

// Shared with the collector: after a guard time-out the task may still end later, and what it writes
// then must outlive the awaitTask call that gave up on it.
template <class T> struct AwaitState : AwaitSlot<T> {
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
};

template <class T> QCoro::Task<> collect(QCoro::Task<T> task, std::shared_ptr<AwaitState<T>> state)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            T value = co_await std::move(task);
            state->value.emplace(std::move(value));
        }
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
    state->loop.quit();
}

template <class T> void spin(AwaitState<T>& state, int guardMs)
{
    if (state.done)
        return;
    const WaitGuard guard(std::chrono::milliseconds(guardMs), WaitGuard::defaultQuiet, [&state] { state.loop.quit(); });
    state.loop.exec();
    if (!state.done)
        throw std::runtime_error("awaitTask: the task did not finish within the guard time");
}

template <class T> T awaitAny(QCoro::Task<T> task, int guardMs)
{
    auto state = std::make_shared<AwaitState<T>>();
    auto runner = collect<T>(std::move(task), state);
    spin(*state, guardMs);
    if (state->error)
        std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*state->value);
}

} // namespace detail

template <class T> T awaitTask(QCoro::Task<T> task, int guardMs = int(WaitGuard::defaultWork.count()))
{
    return detail::awaitAny<T>(std::move(task), guardMs);
}

inline void awaitTask(QCoro::Task<> task, int guardMs = int(WaitGuard::defaultWork.count()))
{
    detail::awaitAny<void>(std::move(task), guardMs);
}

} // namespace qb
