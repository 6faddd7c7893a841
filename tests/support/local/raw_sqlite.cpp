#include "support/local/raw_sqlite.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdexcept>

namespace qb {

RawSqlite::RawSqlite(const QString& path)
{
    if (sqlite3_open(path.toUtf8().constData(), &_db) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(_db));
}

RawSqlite::~RawSqlite()
{
    sqlite3_close(_db);
}

void RawSqlite::exec(const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

QList<QStringList> RawSqlite::rows(const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(_db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(_db));
    QList<QStringList> out;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            row << (text ? QString::fromUtf8(text) : QStringLiteral("NULL"));
        }
        out << row;
    }
    sqlite3_finalize(statement);
    return out;
}

QString RawSqlite::value(const QString& sql)
{
    const auto all = rows(sql);
    if (all.isEmpty() || all.first().isEmpty())
        throw std::runtime_error("no value");
    return all.first().first();
}

} // namespace qb
