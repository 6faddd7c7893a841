#pragma once

#include <atomic>

namespace qb {

// SQLite's writes in this process, held as a disk that stopped answering would hold them: once hold() has
// run, a statement that writes waits in its system call until release(), which the destructor calls. One
// at a time; SQLite's own calls are back in place once it is gone.
class HeldSqliteWrites {
public:
    HeldSqliteWrites();
    ~HeldSqliteWrites();
    HeldSqliteWrites(const HeldSqliteWrites&) = delete;
    HeldSqliteWrites& operator=(const HeldSqliteWrites&) = delete;

    void hold();
    void release();
    // Writes waiting now.
    int waiting() const;
};

} // namespace qb
