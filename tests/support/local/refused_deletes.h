#pragma once

#include <QString>
#include <QStringList>

namespace qb {

// The database's tables keep their rows, as a file that still reads but takes no deletes would: every
// delete from them fails until this goes. The tables must exist.
class RefusedDeletes {
public:
    explicit RefusedDeletes(QString path, QStringList tables = {QStringLiteral("http_cache_entries"),
                                                                QStringLiteral("draft_entries")});
    ~RefusedDeletes();
    RefusedDeletes(const RefusedDeletes&) = delete;
    RefusedDeletes& operator=(const RefusedDeletes&) = delete;

private:
    QString _path;
    QStringList _tables;
};

} // namespace qb
