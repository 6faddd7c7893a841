#include "core/data/sources/local/sql/sql_file_opener.h"

#include "core/data/sources/local/sql/sql_connection.h"
#include "core/data/sources/local/sql/sql_errors.h"
#include "core/data/sources/local/sql/sqlite_opens.h"
#include "core/utils/files/own_file.h"
#include "core/utils/logging/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <variant>

namespace qb {

namespace {

// Why a file cannot serve as our database.
struct Unusable {
    QString reason;
};

std::variant<std::unique_ptr<SqlConnection>, Unusable> tryOpen(const QString& path, const SqlSchema& schema)
{
    try {
        auto connection = std::make_unique<SqlConnection>(path);
        if (connection->readOnly())
            throw DatabaseFileError(QStringLiteral("The database %1 is read-only").arg(path));
        // Damaged pages would otherwise surface only in the statement that happens to touch them.
        const QList<SqlRow> check = connection->query(QStringLiteral("PRAGMA quick_check"));
        const QString verdict = check.isEmpty() ? QString() : check.first().text(u"quick_check");
        if (check.size() != 1 || verdict != QLatin1String("ok"))
            return Unusable{QStringLiteral("quick_check: ") + verdict};
        const int found = connection->userVersion();
        if (found > schema.version)
            return Unusable{QStringLiteral("schema version %1 is newer than %2")
                                .arg(QString::number(found), QString::number(schema.version))};
        if (found < schema.version) {
            connection->transaction([&] {
                if (found == 0)
                    schema.create(*connection);
                else
                    schema.upgrade(*connection, found);
                connection->setUserVersion(schema.version);
            });
        }
        return connection;
    } catch (const SqliteError& e) {
        if (!e.meansUnusableFile())
            throw DatabaseFileError(QStringLiteral("Cannot use the database %1: %2").arg(path, e.toString()));
        return Unusable{e.toString()};
    }
}

void carryOverFrom(const QString& damagedPath, SqlConnection& fresh, const SqlSchema& schema)
{
    if (!schema.carryOver)
        return;
    try {
        SqlConnection damaged(damagedPath);
        schema.carryOver(damaged, fresh);
    } catch (const SqliteError& e) {
        Log::info(
            QStringLiteral("[SqlDatabase] Nothing could be carried over from %1 (%2)").arg(damagedPath, e.toString()));
    }
}

// A hot journal left beside the old file must go with it, or SQLite would replay it into the new one.
void moveAside(const QString& path, const QString& target)
{
    const auto move = [](const QString& from, const QString& to) {
        if (QFile::exists(from) && !QFile::rename(from, to))
            throw DatabaseFileError(QStringLiteral("Cannot move %1 aside to %2").arg(from, to));
    };
    move(path, target);
    for (const char* suffix : kSqliteCompanionSuffixes)
        move(path + QLatin1String(suffix), target + QLatin1String(suffix));
}

// SQLite opens a companion by name whenever it needs one, and fails on anything there that is no file of
// its own, a link to one included: the database would be lost to this start and every later one. A file
// there (a hot journal) is the data's.
void clearNonFileCompanions(const QString& path, Timestamp now)
{
    for (const char* suffix : kSqliteCompanionSuffixes) {
        const QString companion = path + QLatin1String(suffix);
        if (isOwnCompanionOrAbsent(companion))
            continue;
        const QString aside = brokenName(companion, now);
        if (!moveEntry(companion, aside))
            throw DatabaseFileError(QStringLiteral("Cannot move %1 aside to %2").arg(companion, aside));
        Log::warning(QStringLiteral("[SqlDatabase] Moved %1 aside to %2: not a file").arg(companion, aside));
    }
}

} // namespace

std::unique_ptr<SqlConnection> openSqlFile(const QString& path, const SqlSchema& schema, Timestamp now)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw DatabaseFileError(QStringLiteral("Cannot create the folder %1").arg(folder));
    // SQLite would read a FIFO for good; nothing but a file can be our database.
    if (!isOwnFileOrAbsent(path))
        throw DatabaseFileError(QStringLiteral("Cannot use the database %1: not a file").arg(path));
    clearNonFileCompanions(path, now);

    auto opened = tryOpen(path, schema);
    if (auto* connection = std::get_if<std::unique_ptr<SqlConnection>>(&opened))
        return std::move(*connection);
    return replaceSqlFile(path, schema, now, std::get<Unusable>(opened).reason);
}

std::unique_ptr<SqlConnection> replaceSqlFile(const QString& path, const SqlSchema& schema, Timestamp now,
                                              const QString& reason)
{
    const QString target = brokenName(path, now);
    moveAside(path, target);
    Log::warning(QStringLiteral("[SqlDatabase] Moved the unusable database aside to %1 (%2); starting a new one")
                     .arg(target, reason));
    auto fresh = tryOpen(path, schema);
    if (auto* connection = std::get_if<std::unique_ptr<SqlConnection>>(&fresh)) {
        carryOverFrom(target, **connection, schema);
        return std::move(*connection);
    }
    throw DatabaseFileError(
        QStringLiteral("A new database at %1 is unusable: %2").arg(path, std::get<Unusable>(fresh).reason));
}

} // namespace qb
