#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>
#include <exception>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace qb {

// Spins an event loop until the task ends and hands back its value or rethrows its error.
// (QCoro::waitFor never returns from a task that throws.) A task still running after the real-time
// guard is a test failure, not a hang.
namespace detail {

struct AwaitState {
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
};

template<class T> QCoro::Task<> collect(QCoro::Task<T> task, AwaitState* state, std::optional<T>* out)
{
    try {
        out->emplace(co_await std::move(task));
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
    state->loop.quit();
}

inline QCoro::Task<> collectVoid(QCoro::Task<> task, AwaitState* state)
{
    try {
        co_await std::move(task);
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
    state->loop.quit();
}

inline void spin(AwaitState& state, int guardMs)
{
    if (state.done)
        return;
    QTimer::singleShot(guardMs, &state.loop, [&state] { state.loop.quit(); });
    state.loop.exec();
    if (!state.done)
        throw std::runtime_error("awaitTask: the task did not finish within the guard time");
}

} // namespace detail

template<class T> T awaitTask(QCoro::Task<T> task, int guardMs = 10000)
{
    detail::AwaitState state;
    std::optional<T> out;
    auto runner = detail::collect<T>(std::move(task), &state, &out);
    detail::spin(state, guardMs);
    if (state.error)
        std::rethrow_exception(state.error);
    return std::move(*out);
}

inline void awaitTask(QCoro::Task<> task, int guardMs = 10000)
{
    detail::AwaitState state;
    auto runner = detail::collectVoid(std::move(task), &state);
    detail::spin(state, guardMs);
    if (state.error)
        std::rethrow_exception(state.error);
}

} // namespace qb
