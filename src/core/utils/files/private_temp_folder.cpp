#include "core/utils/files/private_temp_folder.h"

#include "core/utils/files/private_temp_folder_error.h"

#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace qb {

namespace {

constexpr mode_t kPrivateMode = 0700;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why the entry at `path` may not serve as the private folder; nothing when it may.
std::optional<QString> objection(const struct stat& entry)
{
    if (S_ISLNK(entry.st_mode))
        return QStringLiteral("is a symbolic link");
    if (!S_ISDIR(entry.st_mode))
        return QStringLiteral("is not a folder");
    if (entry.st_uid != ::geteuid())
        return QStringLiteral("belongs to another user");
    if ((entry.st_mode & 07777) != kPrivateMode)
        return QStringLiteral("has mode %1, not 700").arg(entry.st_mode & 07777, 0, 8);
    return std::nullopt;
}

} // namespace

PrivateTempFolder::PrivateTempFolder(QString base)
    : _path(QDir(base).filePath(QStringLiteral("quillbay-%1").arg(::geteuid())))
{
}

QString PrivateTempFolder::ensure() const
{
    const QByteArray native = QFile::encodeName(_path);
    struct stat entry {};
    if (::lstat(native.constData(), &entry) != 0) {
        if (errno != ENOENT)
            throw PrivateTempFolderError(_path, QStringLiteral("cannot be read: ") + systemError(errno));
        // Another process may create it in between; the check below then judges its folder.
        if (::mkdir(native.constData(), kPrivateMode) != 0 && errno != EEXIST)
            throw PrivateTempFolderError(_path, QStringLiteral("cannot be created: ") + systemError(errno));
        if (::lstat(native.constData(), &entry) != 0)
            throw PrivateTempFolderError(_path, QStringLiteral("cannot be read: ") + systemError(errno));
    }
    if (const std::optional<QString> problem = objection(entry))
        throw PrivateTempFolderError(_path, *problem);
    return _path;
}

QString PrivateTempFolder::write(const QString& name, const QByteArray& bytes) const
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == u"." || name == u"..")
        throw std::invalid_argument("PrivateTempFolder::write takes a plain file name");
    const QString filePath = QDir(ensure()).filePath(name);
    const QByteArray native = QFile::encodeName(filePath);
    // QSaveFile writes through a link to its target, so a link goes first.
    struct stat entry {};
    if (::lstat(native.constData(), &entry) == 0 && S_ISLNK(entry.st_mode) && ::unlink(native.constData()) != 0)
        throw PrivateTempFolderError(filePath, QStringLiteral("cannot be replaced: ") + systemError(errno));
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        throw PrivateTempFolderError(filePath, QStringLiteral("cannot be written: ") + file.errorString());
    }
    return filePath;
}

} // namespace qb
