/*
 * Runs SQL text on one SQLite handle and turns failing result codes into SqliteError. Both execute
 * and query take a prepared statement from the cache, bind and step it through a Run, and leave it
 * reset for the next use. Equal text shares one statement, so a Run must end before another with
 * the same text begins. A transaction is made of plain statements on this handle, so whatever its
 * body runs through the connection belongs to it.
 */
#include "core/data/sources/local/sql/sql_connection.h"

#include "core/data/sources/local/sql/sql_errors.h"
#include "core/data/sources/local/sql/sqlite_opens.h"

#include <QCoreApplication>
#include <QThread>
#include <sqlite3.h>

namespace qb {

namespace {

// A second connection (a tool, a test) may hold the file briefly.
constexpr int busyTimeoutMs = 5000;
// How often a statement looks again whether the lock it waits for is free.
constexpr int busyStepMs = 10;

} // namespace

// One execution of a prepared statement: binds on creation, resets and unbinds when done.
class SqlConnection::Run {
public:
    Run(SqlConnection& connection, sqlite3_stmt* statement, const QList<SqlValue>& values)
        : _connection(connection), _statement(statement)
    {
        // A constructor that throws gets no destructor call, so a failed bind must clean the
        // cached statement here.
        try {
            // SQLite numbers parameters from 1, while result columns count from 0.
            int index = 1;
            for (const SqlValue& value : values)
                check(bind(index++, value));
        } catch (...) {
            reset();
            throw;
        }
    }
    ~Run() { reset(); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // True while a row is ready.
    bool step()
    {
        const int rc = sqlite3_step(_statement);
        if (rc == SQLITE_ROW)
            return true;
        // Errors leave as exceptions, so false means only that the rows are finished.
        if (rc != SQLITE_DONE)
            _connection.fail(rc);
        return false;
    }

    std::shared_ptr<const QStringList> columnNames() const
    {
        QStringList names;
        for (int i = 0; i < sqlite3_column_count(_statement); ++i)
            names << QString::fromUtf8(sqlite3_column_name(_statement, i));
        return std::make_shared<const QStringList>(std::move(names));
    }

    QList<SqlValue> values() const
    {
        QList<SqlValue> out;
        const int count = sqlite3_column_count(_statement);
        out.reserve(count);
        for (int i = 0; i < count; ++i)
            out.append(column(i));
        return out;
    }

private:
    int bind(int index, const SqlValue& value)
    {
        struct Binder {
            sqlite3_stmt* s;
            int i;
            int operator()(std::monostate) const { return sqlite3_bind_null(s, i); }
            int operator()(qint64 v) const { return sqlite3_bind_int64(s, i, v); }
            int operator()(double v) const { return sqlite3_bind_double(s, i, v); }
            int operator()(const QString& v) const
            {
                const QByteArray utf8 = v.toUtf8();
                // The UTF-8 buffer dies on return, before the statement is stepped, so SQLite has
                // to take its own copy.
                return sqlite3_bind_text64(s, i, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                                           SQLITE_UTF8);
            }
            int operator()(const QByteArray& v) const
            {
                // A null pointer would bind NULL; an empty body is a zero-length value.
                if (v.isEmpty())
                    return sqlite3_bind_zeroblob(s, i, 0);
                // The value outlives the run, so SQLite need not copy it.
                return sqlite3_bind_blob64(s, i, v.constData(), sqlite3_uint64(v.size()), SQLITE_STATIC);
            }
        };
        return std::visit(Binder{_statement, index}, value);
    }

    SqlValue column(int i) const
    {
        switch (sqlite3_column_type(_statement, i)) {
        case SQLITE_INTEGER:
            return qint64(sqlite3_column_int64(_statement, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(_statement, i);
        case SQLITE_TEXT: {
            // The text is fetched before its length, since fetching may convert the value and the
            // byte count then describes the converted form.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, i));
            return QString::fromUtf8(text, sqlite3_column_bytes(_statement, i));
        }
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(_statement, i));
            const int size = sqlite3_column_bytes(_statement, i);
            // SQLite gives a null pointer for a zero-length blob. The empty literal makes an empty
            // but non-null array, and SQL NULL stays apart as monostate.
            return size == 0 ? QByteArray("") : QByteArray(data, size);
        }
        default:
            return std::monostate{};
        }
    }

    void reset()
    {
        // The result is ignored because reset repeats the error of the last step, which has
        // already been thrown.
        sqlite3_reset(_statement);
        // Blobs are bound by pointer into the caller's values; the cached statement must not keep
        // that pointer once they are gone.
        sqlite3_clear_bindings(_statement);
    }

    void check(int rc)
    {
        if (rc != SQLITE_OK)
            _connection.fail(rc);
    }

    SqlConnection& _connection;
    sqlite3_stmt* _statement;
};

bool SqlConnection::readOnly() const
{
    // The call answers 1 for read-only, 0 for writable and -1 for an unknown database name.
    return sqlite3_db_readonly(_db, "main") == 1;
}

SqlConnection::SqlConnection(const QString& path) : _thread(QThread::currentThread())
{
    guardSqliteOpens(path);
    const int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still leaves a handle, which holds the message and must be closed.
        // The error is built first, as closing frees that message. Without a handle the text comes
        // from the code alone, and closing null does nothing.
        const SqliteError error(rc, QString::fromUtf8(_db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc)));
        sqlite3_close(_db);
        throw error;
    }
    sqlite3_extended_result_codes(_db, 1);
    // SQLite keeps this address as long as the handle is open, so the object must not move.
    sqlite3_busy_handler(_db, &SqlConnection::waitForLock, this);
}

// SQLite passes how often it has already called for the same lock. Zero ends the wait and the
// statement fails as busy; any other answer tries again. With steps of 10 ms and a limit of 5000
// ms, attempts 0 to 499 sleep and attempt 500 gives up.
int SqlConnection::waitForLock(void* connection, int attempts)
{
    const std::atomic<bool>* giveUp = static_cast<SqlConnection*>(connection)->_giveUp;
    if ((giveUp && giveUp->load()) || attempts * busyStepMs >= busyTimeoutMs)
        return 0;
    sqlite3_sleep(busyStepMs);
    return 1;
}

SqlConnection::~SqlConnection()
{
    // Statements go first: sqlite3_close refuses to close a handle that still has some.
    for (sqlite3_stmt* statement : std::as_const(_statements))
        sqlite3_finalize(statement);
    sqlite3_close(_db);
}

void SqlConnection::execute(const QString& sql, const QList<SqlValue>& values)
{
    Run run(*this, prepared(sql), values);
    while (run.step()) {
    }
}

QList<SqlRow> SqlConnection::query(const QString& sql, const QList<SqlValue>& values)
{
    Run run(*this, prepared(sql), values);
    QList<SqlRow> rows;
    std::shared_ptr<const QStringList> names;
    while (run.step()) {
        // Names are read on the first row and shared by all rows of the result.
        if (!names)
            names = run.columnNames();
        rows.append(SqlRow(names, run.values()));
    }
    return rows;
}

void SqlConnection::transaction(const std::function<void()>& body)
{
    // IMMEDIATE takes the write lock now, so a wait for another connection comes before the body
    // has done anything. It stands outside the try because a failed BEGIN leaves nothing of ours
    // to roll back; a nested call fails here.
    execute(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        body();
        execute(QStringLiteral("COMMIT"));
    } catch (...) {
        // Also reached when COMMIT fails, which can leave the transaction open. The result is not
        // checked: SQLite may have rolled back by itself, and the first exception is the one to
        // report.
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

int SqlConnection::userVersion()
{
    return int(query(QStringLiteral("PRAGMA user_version")).first().integer(u"user_version"));
}

void SqlConnection::setUserVersion(int version)
{
    // Pragmas take no bound values; the version is our own constant, never outside input.
    execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

sqlite3_stmt* SqlConnection::prepared(const QString& sql)
{
    Q_ASSERT_X(QThread::currentThread() == _thread, "SqlConnection", "statement off the connection's thread");
    Q_ASSERT_X(!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread(),
               "SqlConnection", "SQL on the UI thread");
    // The key is the exact text, and entries stay until the connection closes, so each different
    // text adds a statement.
    if (sqlite3_stmt* cached = _statements.value(sql))
        return cached;
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const int rc =
        sqlite3_prepare_v3(_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    // A failed prepare yields no statement, so there is nothing to finalize or cache.
    if (rc != SQLITE_OK)
        fail(rc);
    _statements.insert(sql, statement);
    return statement;
}

void SqlConnection::fail(int code)
{
    // The message is copied before unwinding resets the statement, since later calls on the handle
    // may replace it.
    throw SqliteError(code, QString::fromUtf8(sqlite3_errmsg(_db)));
}

} // namespace qb
