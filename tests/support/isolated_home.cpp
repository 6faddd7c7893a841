#include "support/isolated_home.h"

#include <QDir>

namespace qb {

void isolateHome(const QString& home)
{
    const QDir folder(home);
    qputenv("HOME", home.toLocal8Bit());
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString path = folder.filePath(QString::fromLatin1(variable).toLower());
        folder.mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, path.toLocal8Bit());
    }
}

} // namespace qb
