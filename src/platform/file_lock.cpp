#include "platform/file_lock.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qb {

FileLock::FileLock(QString path) : _path(std::move(path))
{
}

FileLock::~FileLock()
{
    if (_descriptor >= 0)
        ::close(_descriptor);
}

FileLock::Outcome FileLock::tryLock()
{
    if (_descriptor >= 0)
        return Outcome::taken;
    // Never through a link, nor waiting on a FIFO: only a plain file is locked.
    const int descriptor =
        ::open(QFile::encodeName(_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (descriptor < 0) {
        _error = QString::fromLocal8Bit(std::strerror(errno));
        return Outcome::unavailable;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        _error = QStringLiteral("not a file");
        return Outcome::unavailable;
    }
    // Per open file: another FileLock on the same path in this process is another holder too.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(descriptor);
        if (error == EWOULDBLOCK)
            return Outcome::heldElsewhere;
        _error = QString::fromLocal8Bit(std::strerror(error));
        return Outcome::unavailable;
    }
    _descriptor = descriptor;
    return Outcome::taken;
}

} // namespace qb
