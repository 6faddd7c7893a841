/*
 * Loads, saves, prunes and clears drafts through one database table, logging an AppException
 * instead of letting it reach the caller. Reads, the clear of all and the permission to write go
 * through _clears, so a draft the user asked to remove neither comes back nor is written late.
 * Saves and clears each hold a Writing, and settled() waits on the result those share.
 */
#include "core/data/sources/local/sqlite_draft_store.h"

#include "core/data/sources/local/cache_database.h"
#include "core/data/sources/local/draft_entries_companion.h"
#include "core/data/sources/local/draft_entry.h"
#include "core/data/sources/local/sql/sql_errors.h"
#include "core/utils/logging/log.h"
#include "json/json_decode.h"

namespace qb {

namespace {

// Throws StoredValueError for text such as "[]" too, which parses but is no object; load drops the
// row for that error type and keeps it for others.
JsonValue decodePayload(const QString& text)
{
    JsonValue draft = Json::decodeOrDiscarded(text.toStdString());
    if (draft.is_discarded())
        throw StoredValueError(QStringLiteral("The draft payload is not valid JSON"));
    if (!draft.is_object())
        throw StoredValueError(QStringLiteral("The draft payload is not a JSON object"));
    return draft;
}

} // namespace

// Writings nest: a save that prunes goes from 1 to 2 for each clear and back to 1, and waiters are
// released only when the save itself brings the count to 0.
class SqliteDraftStore::Writing {
public:
    explicit Writing(SqliteDraftStore& store) : _store(store)
    {
        if (_store._writing++ == 0)
            _store._written = SharedResult<void>::create();
    }
    ~Writing()
    {
        // The member is emptied before resolving, so a waiter that starts a new write on waking
        // gets a fresh result that nothing here resets.
        if (--_store._writing == 0)
            std::exchange(_store._written, nullptr)->resolve();
    }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;

private:
    SqliteDraftStore& _store;
};

SqliteDraftStore::SqliteDraftStore(std::shared_ptr<CacheDatabase> database, Clock& clock, Limits limits)
    : _database(std::move(database)), _clock(clock), _limits(limits), _clears(*_database, CacheDatabase::draftEntries())
{
}

QCoro::Task<std::optional<JsonValue>> SqliteDraftStore::load(QString key)
{
    try {
        const auto row = co_await _clears.selectByKey(key);
        if (!row)
            co_return std::nullopt;
        const DraftEntry entry = DraftEntry::fromRow(*row);
        if (entry.schemaVersion == payloadVersion)
            co_return decodePayload(entry.payload);
        // A form this version cannot read: stale, so it goes.
        co_await clear(key);
        co_return std::nullopt;
    } catch (const AppException& e) {
        Log::warning(QStringLiteral("[DraftStore] Failed to load draft %1: %2").arg(key, e.toString()));
        // A row that cannot be read never will be; kept, it would be reported at every load.
        if (!dynamic_cast<const StoredValueError*>(&e))
            co_return std::nullopt;
    }
    // Reached only after a StoredValueError; the clear stands here because a catch handler cannot
    // co_await.
    co_await clear(key);
    co_return std::nullopt;
}

QCoro::Task<> SqliteDraftStore::save(QString key, JsonValue draft)
{
    Q_ASSERT(draft.is_object());
    const Writing writing(*this);
    const auto failed = [&key](const AppException& e) {
        Log::warning(QStringLiteral("[DraftStore] Failed to save draft %1: %2").arg(key, e.toString()));
    };
    // Taken before the first suspension: with 2 clears asked for now and a third during the save,
    // mayWrite(2) answers false.
    const quint64 asked = _clears.asked();
    try {
        // Invalid UTF-8 is replaced, as dump would otherwise throw an exception that is no
        // AppException and would escape the handler below.
        const QString payload = QString::fromStdString(draft.dump(-1, ' ', false, JsonValue::error_handler_t::replace));
        const auto row = DraftEntriesCompanion::insert(key, payload, payloadVersion, _clock.now().toLocal());
        // Saved while every draft was being cleared: it goes with them.
        if (!co_await _clears.mayWrite(asked))
            co_return;
        co_await _database->upsert(CacheDatabase::draftEntries(), row.values());
    } catch (const AppException& e) {
        failed(e);
        _keeping.set(false);
        co_return;
    }
    // Stored: what the prune does no longer decides whether it is kept.
    _keeping.set(true);
    try {
        co_await prune();
    } catch (const AppException& e) {
        failed(e);
    }
}

QCoro::Task<> SqliteDraftStore::prune()
{
    // Newest first, past the first `keep`: of 100 drafts with the default limits, numbers 33 to 96
    // go and the 4 oldest wait for the next save.
    const QList<SqlRow> stale =
        co_await _database->selectOrdered(CacheDatabase::draftEntries(), QStringLiteral("updated_at"),
                                          SqlOrder::descending, _limits.prunePerSave, _limits.keep);
    for (const SqlRow& row : stale)
        co_await clear(row.text(u"key"));
}

QCoro::Task<> SqliteDraftStore::clear(QString key)
{
    const Writing writing(*this);
    try {
        co_await _database->deleteByKey(CacheDatabase::draftEntries(), key);
    } catch (const AppException& e) {
        Log::warning(QStringLiteral("[DraftStore] Failed to clear draft %1: %2").arg(key, e.toString()));
    }
}

QCoro::Task<> SqliteDraftStore::clearAll()
{
    co_await tryClearAll();
}

// On false the clear stays owed in _clears, so loads find nothing until a later delete succeeds.
QCoro::Task<bool> SqliteDraftStore::tryClearAll()
{
    const Writing writing(*this);
    try {
        co_await _clears.clear();
        co_return true;
    } catch (const AppException& e) {
        Log::warning(QStringLiteral("[DraftStore] Failed to clear drafts: %1").arg(e.toString()));
    }
    co_return false;
}

QCoro::Task<> SqliteDraftStore::settled()
{
    // The local copy keeps the result alive, since the last Writing drops the member's reference.
    if (const std::shared_ptr<SharedResult<void>> written = _written)
        co_await written->wait();
}

} // namespace qb
