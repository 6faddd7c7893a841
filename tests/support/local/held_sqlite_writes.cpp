#include "support/local/held_sqlite_writes.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/types.h>
#include <unistd.h>

namespace qb {

namespace {

using Write = ssize_t (*)(int, const void*, size_t);
using PositionedWrite = ssize_t (*)(int, const void*, size_t, off_t);
using PositionedWrite64 = ssize_t (*)(int, const void*, size_t, off64_t);

Write systemWrite = nullptr;
PositionedWrite systemPwrite = nullptr;
PositionedWrite64 systemPwrite64 = nullptr;

std::atomic<bool> holding = false;
std::atomic<int> waiters = 0;
// Nothing is ever written to it: a read waits until its write end is closed, and then returns at once.
int gate[2] = {-1, -1};

void waitWhileHeld()
{
    if (!holding)
        return;
    ++waiters;
    char byte = 0;
    while (::read(gate[0], &byte, 1) < 0 && errno == EINTR) {
    }
    --waiters;
}

ssize_t heldWrite(int descriptor, const void* data, size_t size)
{
    waitWhileHeld();
    return systemWrite(descriptor, data, size);
}

ssize_t heldPwrite(int descriptor, const void* data, size_t size, off_t offset)
{
    waitWhileHeld();
    return systemPwrite(descriptor, data, size, offset);
}

ssize_t heldPwrite64(int descriptor, const void* data, size_t size, off64_t offset)
{
    waitWhileHeld();
    return systemPwrite64(descriptor, data, size, offset);
}

sqlite3_vfs* vfs()
{
    return sqlite3_vfs_find(nullptr);
}

// SQLite writes through whichever of these its build uses; the others are empty.
template <class Call> void replace(const char* name, Call* original, Call held)
{
    *original = reinterpret_cast<Call>(vfs()->xGetSystemCall(vfs(), name));
    if (*original) {
        ASSERT_EQ(vfs()->xSetSystemCall(vfs(), name, reinterpret_cast<sqlite3_syscall_ptr>(held)), SQLITE_OK);
    }
}

template <class Call> void restore(const char* name, Call* original)
{
    if (*original)
        vfs()->xSetSystemCall(vfs(), name, reinterpret_cast<sqlite3_syscall_ptr>(*original));
    *original = nullptr;
}

} // namespace

HeldSqliteWrites::HeldSqliteWrites()
{
    replace("write", &systemWrite, &heldWrite);
    replace("pwrite", &systemPwrite, &heldPwrite);
    replace("pwrite64", &systemPwrite64, &heldPwrite64);
}

HeldSqliteWrites::~HeldSqliteWrites()
{
    release();
    restore("write", &systemWrite);
    restore("pwrite", &systemPwrite);
    restore("pwrite64", &systemPwrite64);
}

void HeldSqliteWrites::hold()
{
    // The read end of an earlier hold stays open until now: a released waiter may still be reading it.
    if (gate[0] >= 0)
        ::close(gate[0]);
    ASSERT_EQ(::pipe(gate), 0);
    holding = true;
}

void HeldSqliteWrites::release()
{
    if (!holding)
        return;
    holding = false;
    ::close(gate[1]);
    gate[1] = -1;
}

int HeldSqliteWrites::waiting() const
{
    return waiters;
}

} // namespace qb
