#pragma once

#include <functional>

namespace qb {

class SqlConnection;

// The schema version a database is kept at, with the steps that get a file there. Both steps run on
// the worker inside the transaction that also records the version.
struct SqlSchema {
    int version = 1;
    std::function<void(SqlConnection&)> create;            // a new file
    std::function<void(SqlConnection&, int from)> upgrade; // a file at an older version
    // Copies what still reads from a damaged file into the new one that replaces it; optional.
    std::function<void(SqlConnection& damaged, SqlConnection& fresh)> carryOver = {};
};

} // namespace qb
