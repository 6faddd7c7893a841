#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace qb {

// The token refresher of a benchmark's client: the mock back end asks for no token.
inline QCoro::Task<std::optional<QString>> noRefresh()
{
    co_return std::nullopt;
}

} // namespace qb
