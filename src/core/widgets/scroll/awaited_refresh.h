#pragma once

#include "core/utils/errors/describe.h"
#include "toolkit/scroll/refresh_control_slot.h"

#include <QString>
#include <optional>

namespace qb {

// Runs `onRefresh` and answers how it failed, or none on success; a throw before it returns its task counts
// as a failure like any other.
inline QCoro::Task<std::optional<QString>> refreshFailureOf(RefreshControlSlot::OnRefresh onRefresh)
{
    try {
        co_await onRefresh();
    } catch (...) {
        co_return describe(std::current_exception());
    }
    co_return std::nullopt;
}

} // namespace qb
