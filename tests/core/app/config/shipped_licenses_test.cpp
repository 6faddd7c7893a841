#include "core/app/config/shipped_license.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace qb {
namespace {

QString output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The libraries an ELF file names as needed, as readelf shows its dynamic section.
QStringList neededBy(const QString& file)
{
    static const QRegularExpression needed(QStringLiteral(R"(\(NEEDED\).*\[(.+)\])"));
    QStringList names;
    for (const QString& line : output(QStringLiteral("readelf"), {QStringLiteral("-dW"), file}).split(u'\n')) {
        const QRegularExpressionMatch match = needed.match(line);
        if (match.hasMatch())
            names.append(match.captured(1));
    }
    return names;
}

// Where the dynamic loader finds each library the program loads.
QHash<QString, QString> loadedBy(const QString& program)
{
    // "libQt6Core.so.6 => /lib/…/libQt6Core.so.6 (0x…)", or the loader itself as "/lib64/ld-linux….so.2 (0x…)".
    static const QRegularExpression resolved(QStringLiteral(R"(^\s*(?:(\S+) => )?(/\S+) \()"));
    QHash<QString, QString> paths;
    for (const QString& line : output(QStringLiteral("ldd"), {program}).split(u'\n')) {
        const QRegularExpressionMatch match = resolved.match(line);
        if (!match.hasMatch())
            continue;
        const QString path = QFileInfo(match.captured(2)).canonicalFilePath();
        paths.insert(match.captured(1).isEmpty() ? QFileInfo(match.captured(2)).fileName() : match.captured(1), path);
    }
    return paths;
}

// The Debian package that holds each file, asked in one go; a package may list a file under /lib that
// the merged /usr holds, so both are asked.
QHash<QString, QString> debianPackagesOf(const QStringList& paths)
{
    QStringList asked;
    for (const QString& path : paths)
        asked << path << (path.startsWith(QLatin1String("/usr/")) ? path.mid(4) : path);
    QHash<QString, QString> owners;
    for (const QString& line :
         output(QStringLiteral("dpkg-query"), QStringList{QStringLiteral("-S")} + asked).split(u'\n')) {
        const qsizetype colon = line.indexOf(QLatin1String(": /"));
        if (colon > 0)
            owners.insert(line.mid(colon + 2), line.section(u':', 0, 0).trimmed());
    }
    QHash<QString, QString> packages;
    for (const QString& path : paths) {
        const QString owner = owners.value(path, owners.value(path.mid(4)));
        if (!owner.isEmpty())
            packages.insert(path, owner);
    }
    return packages;
}

// The C library and the compiler's runtimes are the system's own libraries, which every program links
// and whose terms exempt programs built on them.
bool isSystemRuntime(const QString& package)
{
    static const QRegularExpression runtime(
        QStringLiteral(R"(^(libc6|libstdc\+\+6|libgcc-s1|libasan\d+|libubsan\d+)$)"));
    return runtime.match(package).hasMatch();
}

QSet<QString> shippedSources()
{
    QSet<QString> sources;
    for (const ShippedLicense& license : shippedLicenses())
        sources.unite(QSet<QString>(license.sources.cbegin(), license.sources.cend()));
    return sources;
}

TEST(ShippedLicenses, EveryLibraryTheProgramLinksHasItsLicence)
{
    const QString program = QStringLiteral(QB_QUILLBAY_PROGRAM);
    ASSERT_TRUE(QFileInfo::exists(program)) << program.toStdString();
    const QHash<QString, QString> paths = loadedBy(program);
    QStringList system;
    QStringList files{program};
    QSet<QString> read;
    // A library of the build itself (the test build links one shared library of all the code) is read
    // for what it links in turn; the others are the system's packages.
    while (!files.isEmpty()) {
        const QString file = files.takeFirst();
        if (read.contains(file))
            continue;
        read.insert(file);
        for (const QString& name : neededBy(file)) {
            const QString path = paths.value(name);
            ASSERT_FALSE(path.isEmpty()) << name.toStdString() << " is not found";
            if (path.startsWith(QLatin1String("/usr/")) || path.startsWith(QLatin1String("/lib")))
                system.append(path);
            else
                files.append(path);
        }
    }
    system.removeDuplicates();
    const QHash<QString, QString> owners = debianPackagesOf(system);
    QSet<QString> packages;
    for (const QString& path : std::as_const(system)) {
        EXPECT_TRUE(owners.contains(path)) << path.toStdString() << " belongs to no package";
        packages.insert(owners.value(path));
    }
    EXPECT_TRUE(owners.contains(paths.value(QStringLiteral("libQt6Core.so.6"))));
    const QSet<QString> shipped = shippedSources();
    for (const QString& package : packages) {
        if (!isSystemRuntime(package)) {
            EXPECT_TRUE(shipped.contains(package)) << package.toStdString() << " is linked but ships no licence";
        }
    }
}

TEST(ShippedLicenses, EveryEmbeddedAssetHasItsLicenceAndEveryTextIsThere)
{
    QSet<QString> licensed;
    for (const ShippedLicense& license : shippedLicenses()) {
        EXPECT_TRUE(QFileInfo(license.text).size() > 100) << license.text.toStdString();
        licensed.unite(QSet<QString>(license.assets.cbegin(), license.assets.cend()));
    }
    int assets = 0;
    for (QDirIterator it(QStringLiteral(":/assets"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString asset = it.next();
        ++assets;
        EXPECT_TRUE(licensed.contains(asset)) << asset.toStdString() << " is embedded but ships no licence";
    }
    EXPECT_GE(assets, 12);
}

} // namespace
} // namespace qb
