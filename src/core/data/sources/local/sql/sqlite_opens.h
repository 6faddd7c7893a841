#pragma once

namespace qb {

// SQLite opens the database and its companions (the journal, the write-ahead log and its shared memory)
// by name, and a FIFO in any of those places would hold the opening thread for good. Once this has run,
// every open SQLite makes in this process is non-blocking and hands on only a regular file, or a folder
// opened for reading (SQLite syncs its folder so); anything else fails that open as a file SQLite cannot
// open. Runs once, whoever calls it first.
void guardSqliteOpens();

} // namespace qb
