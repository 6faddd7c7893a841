#pragma once

#include "core/data/sources/local/sql/sql_row.h"

#include <QHash>
#include <atomic>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;
class QThread;

namespace qb {

// One SQLite connection, used only by the thread that opened it (debug builds assert this, and that
// it is not the UI thread). Values are always bound, never written into statement text; prepared
// statements are kept for reuse.
class SqlConnection {
public:
    // Opens the file, creating it when missing. Throws SqliteError.
    explicit SqlConnection(const QString& path);
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    void execute(const QString& sql, const QList<SqlValue>& values = {});
    QList<SqlRow> query(const QString& sql, const QList<SqlValue>& values = {});
    // Runs the body inside one transaction; an exception rolls it back and passes on.
    void transaction(const std::function<void()>& body);

    int userVersion();
    void setUserVersion(int version);
    // SQLite opened the file for reading only (its permissions allow no more).
    bool readOnly() const;
    // A statement waiting for another connection's lock gives up once `flag` is set, which any thread
    // may do; otherwise it waits a few seconds at most.
    void giveUpWaitingWhen(const std::atomic<bool>& flag) { _giveUp = &flag; }

private:
    class Run;

    static int waitForLock(void* connection, int attempts);

    sqlite3_stmt* prepared(const QString& sql);
    [[noreturn]] void fail(int code);

    sqlite3* _db = nullptr;
    QHash<QString, sqlite3_stmt*> _statements;
    QThread* _thread;
    const std::atomic<bool>* _giveUp = nullptr;
};

} // namespace qb
