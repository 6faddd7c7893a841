#include "core/utils/files/own_file.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace qb {

bool isOwnFileOrAbsent(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    // Nothing there, or a path through a file: no open of it can block.
    if (::lstat(native.constData(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR;
    // Through a link, what it leads to; a link to nowhere fails here.
    if (::stat(native.constData(), &status) != 0)
        return false;
    return S_ISREG(status.st_mode);
}

bool isOwnCompanionOrAbsent(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR;
    return S_ISREG(status.st_mode);
}

QString brokenName(const QString& path, Timestamp now)
{
    return path + QStringLiteral(".broken-") + QString::number(now.micros / 1'000'000);
}

bool moveEntry(const QString& path, const QString& to)
{
    return ::rename(QFile::encodeName(path).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace qb
