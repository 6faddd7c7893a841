#include "core/data/sources/local/network_cache.h"

#include "core/data/sources/local/cache_database.h"
#include "core/data/sources/local/http_cache_entries_companion.h"
#include "core/data/sources/local/http_cache_entry.h"
#include "core/data/sources/local/sql/sql_errors.h"
#include "core/data/sources/local/sql/sql_row.h"
#include "json/json_decode.h"
#include "json/json_type.h"

namespace qb {

namespace {

QString encodeHeaders(const HttpHeaders& headers)
{
    JsonValue object = JsonValue::object();
    for (const auto& [name, value] : headers)
        object[name.toStdString()] = value.toStdString();
    return QString::fromStdString(object.dump(-1, ' ', false, JsonValue::error_handler_t::replace));
}

HttpHeaders decodeHeaders(const QString& text)
{
    const JsonValue object = Json::decodeOrDiscarded(text.toStdString());
    if (object.is_discarded() || !object.is_object())
        throw StoredValueError(QStringLiteral("Cached headers are not a JSON object"));
    HttpHeaders headers;
    for (const auto& [name, value] : object.items()) {
        if (!value.is_string())
            throw StoredValueError(
                QStringLiteral("Cached header \"%1\" is not a string").arg(QString::fromStdString(name)));
        headers.set(QString::fromStdString(name), QString::fromStdString(value.get<std::string>()));
    }
    return headers;
}

// A stored time this far ahead of now was never a time of writing.
constexpr qint64 kFarAheadMicros = qint64(24) * 60 * 60 * 1000 * 1000;

CachedResponse readRow(const SqlRow& row, const Timestamp& now)
{
    const HttpCacheEntry entry = HttpCacheEntry::fromRow(row);
    if (entry.cachedAt.micros > now.micros + kFarAheadMicros)
        throw StoredValueError(QStringLiteral("Cached at %1, in the future").arg(entry.cachedAt.toIso8601()));
    return CachedResponse{
        .statusCode = entry.statusCode,
        .body = entry.body,
        .headers = decodeHeaders(entry.headers),
        .reasonPhrase = entry.reasonPhrase,
        .contentLength = entry.contentLength,
        .isRedirect = entry.isRedirect,
        .persistentConnection = entry.persistentConnection,
    };
}

} // namespace

NetworkCache::NetworkCache(std::shared_ptr<CacheDatabase> database, Clock& clock)
    : _database(std::move(database)), _clock(clock), _clears(*_database, CacheDatabase::httpCacheEntries())
{
}

QCoro::Task<std::optional<CachedResponse>> NetworkCache::get(QString key)
{
    const auto row = co_await _clears.selectByKey(std::move(key));
    if (!row)
        co_return std::nullopt;
    QString damage;
    try {
        co_return readRow(*row, _clock.now());
    } catch (const StoredValueError& e) {
        damage = e.message();
    }
    // Kept, the row would fail every read until a fetch replaced it. Removed only while it still holds
    // what was read: an answer written meanwhile stays.
    co_await _database->deleteMatching(CacheDatabase::httpCacheEntries(), row->columnValues());
    throw StoredValueError(damage);
}

QCoro::Task<> NetworkCache::set(QString key, CachedResponse response, quint64 generation)
{
    const HttpCacheEntriesCompanion row{
        .key = std::move(key),
        .statusCode = response.statusCode,
        .body = response.body,
        .headers = encodeHeaders(response.headers),
        .reasonPhrase = response.reasonPhrase,
        .contentLength = response.contentLength,
        .isRedirect = response.isRedirect,
        .persistentConnection = response.persistentConnection,
        .cachedAt = _clock.now().toLocal(),
    };
    // Fetched before a clear (perhaps for the previous account): it must not come back.
    if (!co_await _clears.mayWrite(generation))
        co_return;
    co_await _database->upsert(CacheDatabase::httpCacheEntries(), row.values());
}

QCoro::Task<> NetworkCache::remove(QString key, CachedResponse refused)
{
    const auto row = co_await _database->selectByKey(CacheDatabase::httpCacheEntries(), std::move(key));
    if (!row)
        co_return;
    try {
        if (readRow(*row, _clock.now()) != refused)
            co_return;
    } catch (const StoredValueError&) {
        // Not the answer that was read; the next read removes it.
        co_return;
    }
    // As get does: a row rewritten since this read stays.
    co_await _database->deleteMatching(CacheDatabase::httpCacheEntries(), row->columnValues());
}

QCoro::Task<> NetworkCache::clear()
{
    // Counted before the delete is submitted: a write that captured the old generation and arrives
    // later is dropped, and one submitted earlier runs before the delete.
    co_await _clears.clear();
}

} // namespace qb
