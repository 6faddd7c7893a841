#pragma once

#include "core/utils/async/quietly.h"
#include "toolkit/scroll/refresh_control_slot.h"
#include "json/app_exception.h"

#include <QString>
#include <optional>

namespace qb {

namespace detail {

// Calls `onRefresh` inside the task, so a throw before it returns its task ends the task like any other.
inline QCoro::Task<> refreshing(RefreshControlSlot::OnRefresh onRefresh)
{
    co_await onRefresh();
}

} // namespace detail

// Runs `onRefresh` and answers how it failed (an ordinary failure's text form), or none on success. A
// programming fault is no outcome to show: it passes on to the awaiter.
inline QCoro::Task<std::optional<QString>> refreshFailureOf(RefreshControlSlot::OnRefresh onRefresh)
{
    std::optional<QString> failure;
    QCoro::Task<> run = quietly(detail::refreshing(std::move(onRefresh)),
                                [&failure](const AppException& error) { failure = error.toString(); });
    co_await std::move(run);
    co_return failure;
}

} // namespace qb
