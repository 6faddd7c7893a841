#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace qb {

// A plain connection of the test's own, to build files of older versions and to read back exactly
// what was stored. Values come back as text, "NULL" for null.
class RawSqlite {
public:
    explicit RawSqlite(const QString& path);
    ~RawSqlite();
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;

    void exec(const QString& sql);
    QList<QStringList> rows(const QString& sql);
    QString value(const QString& sql);

private:
    sqlite3* _db = nullptr;
};

} // namespace qb
