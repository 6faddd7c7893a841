#pragma once

class QString;

namespace qb {

// The file names SQLite gives the companions of a database: its journal, its write-ahead log and the
// log's shared memory, each the database's path followed by the suffix.
inline constexpr const char* kSqliteCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// SQLite opens the database and its companions by name, and a FIFO in any of those places would hold the
// opening thread for good. Once this has run for `databasePath`, every open SQLite makes of that file or
// of its companions is non-blocking and hands on only a regular file; anything else fails that open as a
// file SQLite cannot open. SQLite's other opens (its randomness, the folder it syncs, what fills a
// process's missing standard descriptors) go on as SQLite makes them.
void guardSqliteOpens(const QString& databasePath);

} // namespace qb
