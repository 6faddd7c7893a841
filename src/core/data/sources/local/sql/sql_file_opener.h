#pragma once

#include "core/data/models/timestamp.h"
#include "core/data/sources/local/sql/sql_schema.h"

#include <QString>
#include <memory>

namespace qb {

class SqlConnection;

// Opens the database file at `path` at the schema's version: creates the folder and the file when
// missing, creates or upgrades the schema. A file SQLite reports as damaged or not a database, or one
// at a newer version than ours, is moved aside as "<path>.broken-<unix seconds of now>" with a
// warning and replaced by a new file. Anything else that fails is thrown to the caller.
std::unique_ptr<SqlConnection> openSqlFile(const QString& path, const SqlSchema& schema, Timestamp now);
// Moves the file at `path` aside as above, for `reason`, and opens a new one in its place, carrying
// over what the schema can still read from the old one. The old connection must be closed first.
std::unique_ptr<SqlConnection> replaceSqlFile(const QString& path, const SqlSchema& schema, Timestamp now,
                                              const QString& reason);

} // namespace qb
