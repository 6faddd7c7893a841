#include "core/data/sources/local/sql/sqlite_opens.h"

#include "core/utils/logging/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sqlite3.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace qb {

namespace {

using OpenCall = int (*)(const char*, int, int);

OpenCall systemOpen = nullptr;

// The databases' paths in every form SQLite may name them by; opens come from any worker thread.
std::mutex guardedLock;
QSet<QByteArray>& guardedPaths()
{
    static QSet<QByteArray> paths;
    return paths;
}

bool isGuarded(const char* path)
{
    const std::string_view name(path);
    const std::lock_guard locked(guardedLock);
    if (guardedPaths().contains(QByteArray(name.data(), qsizetype(name.size()))))
        return true;
    for (const std::string_view suffix : kSqliteCompanionSuffixes) {
        if (name.ends_with(suffix) &&
            guardedPaths().contains(QByteArray(name.data(), qsizetype(name.size() - suffix.size()))))
            return true;
    }
    return false;
}

int openWithoutBlocking(const char* path, int flags, int mode)
{
    if (!isGuarded(path))
        return systemOpen(path, flags, mode);
    const int descriptor = systemOpen(path, flags | O_NONBLOCK, mode);
    if (descriptor < 0)
        return descriptor;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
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

void guardSqliteOpens(const QString& databasePath)
{
    [[maybe_unused]] static const bool installed = install();
    // SQLite names the file with the links on its way resolved, the database's own link too.
    const QFileInfo file(databasePath);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    const std::lock_guard locked(guardedLock);
    for (const QString& form : {file.absoluteFilePath(), file.canonicalFilePath(),
                                folder.isEmpty() ? QString() : QDir(folder).filePath(file.fileName())}) {
        if (!form.isEmpty())
            guardedPaths().insert(QFile::encodeName(form));
    }
}

} // namespace qb
