#include "core/data/sources/local/sql/sqlite_opens.h"

#include "core/utils/logging/log.h"

#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qb {

namespace {

using OpenCall = int (*)(const char*, int, int);

OpenCall systemOpen = nullptr;

// Whether SQLite may use what `descriptor` holds, opened with `flags`.
bool usable(int descriptor, int flags)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return false;
    return S_ISREG(status.st_mode) || (S_ISDIR(status.st_mode) && (flags & O_ACCMODE) == O_RDONLY);
}

int openWithoutBlocking(const char* path, int flags, int mode)
{
    const int descriptor = systemOpen(path, flags | O_NONBLOCK, mode);
    if (descriptor < 0)
        return descriptor;
    if (!usable(descriptor, flags)) {
        ::close(descriptor);
        errno = ENXIO;
        return -1;
    }
    if (!(flags & O_NONBLOCK))
        ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

bool install()
{
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (vfs && vfs->iVersion >= 3 && vfs->xGetSystemCall && vfs->xSetSystemCall)
        systemOpen = reinterpret_cast<OpenCall>(vfs->xGetSystemCall(vfs, "open"));
    if (systemOpen &&
        vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&openWithoutBlocking)) == SQLITE_OK)
        return true;
    Log::warning(QStringLiteral("[SqlDatabase] SQLite's file opens cannot be guarded: a FIFO beside the database "
                                "would hold its worker"));
    return false;
}

} // namespace

void guardSqliteOpens()
{
    [[maybe_unused]] static const bool installed = install();
}

} // namespace qb
