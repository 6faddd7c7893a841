#pragma once

#include "core/data/models/enum_names.h"

namespace qb {

// The phase every feature state carries. Compared by identity only; the ordinal is never stored or sent.
// idle: nothing has run · loading: a load is running · success: the data is present ·
// failure: the last load failed and there is no data to show.
enum class StateType { idle, loading, success, failure };
template <> struct EnumNames<StateType> {
    static constexpr std::array<std::string_view, 4> names{"idle", "loading", "success", "failure"};
};

} // namespace qb
