#pragma once

#include "core/data/sources/local/sql/sql_value.h"

#include <initializer_list>
#include <utility>

namespace qb {

// `row` with the named columns holding other values: a stored row damaged on purpose.
inline SqlColumnValues withColumns(SqlColumnValues row, std::initializer_list<std::pair<QString, SqlValue>> changes)
{
    for (const auto& [column, value] : changes) {
        for (auto& [name, held] : row) {
            if (name == column)
                held = value;
        }
    }
    return row;
}

} // namespace qb
