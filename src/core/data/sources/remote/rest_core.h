#pragma once

#include "core/data/sources/remote/rest_path.h"
#include "core/data/sources/remote/unsafe_url_exception.h"
#include "core/utils/async/detached.h"
#include "core/utils/errors/response_exceptions.h"
#include "core/utils/logging/log.h"
#include "http_middleware/middleware_client.h"
#include "json/argument_error.h"
#include "json/format_error.h"
#include "json/json_type.h"

#include <QCoroAsyncGenerator>
#include <QCoroTask>
#include <QList>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

namespace qb {

class HttpFactory;

// {"<key>": value}. Built outside coroutines: g++ 12 rejects braced JSON initialisers inside them.
JsonValue jsonMember(const char* key, JsonValue value);

template <class T> using JsonParser = std::function<T(const JsonValue&)>;
// Reads a decoded answer as its caller will, keeping what it read; throws as the reader does.
using ObjectReader = std::function<void(const JsonValue&)>;

// One page of a list: {"items": [...], "nextCursor": text or null}.
template <class T> struct Page {
    std::optional<QString> cursor;
    QList<T> items;
};

// The request and reading core every endpoint of the REST client is built on: URLs under the base URL,
// sends through the factory's "larkmoor" client, JSON objects handed to model readers, page cursors
// followed to the end and watched reads turned into streams of models. Failures leave it as the
// network errors, MalformedResponseException or EmptyResponseException; nothing is retried or
// swallowed here. Must outlive the calls and watches it starts (it lives as long as the process).
class RestCore {
public:
    // `maxPages` bounds a list's page chain, first page included.
    RestCore(std::shared_ptr<HttpFactory> factory, QString baseUrl, int maxPages);

    // Looked up on every use.
    std::shared_ptr<MiddlewareClient> client() const;
    // The base URL followed by the path (which begins with "/" and may carry a query).
    QUrl uri(const QString& path) const;

    // The answer's JSON object, or nothing for an answer without a body. `method` is GET, POST, PUT,
    // PATCH or DELETE; anything else is an ArgumentError and nothing is sent. `read`, when given, reads
    // the object as the caller will: a stored answer it refuses gives way to the back end's.
    [[nodiscard]] QCoro::Task<std::optional<JsonValue>> call(QString method, QString path,
                                                             std::optional<JsonValue> body = {}, bool skipCache = false,
                                                             ObjectReader read = {}) const;
    // As `call`; an answer without a body is an EmptyResponseException.
    [[nodiscard]] QCoro::Task<JsonValue> callForBody(QString method, QString path, std::optional<JsonValue> body = {},
                                                     bool skipCache = false, ObjectReader read = {}) const;
    template <class T>
    [[nodiscard]] QCoro::Task<T> fetch(QString method, QString path, JsonParser<T> parser,
                                       std::optional<JsonValue> body = {}, bool skipCache = false) const;

    // The parser's model. A reader's failure (ArgumentError, FormatError, or an UnsafeUrlException for a link it
    // refuses) is logged and raised as MalformedResponseException; anything else is a fault and passes through.
    template <class T>
    static T parse(const JsonValue& object, const JsonParser<T>& parser, const QString& method, const QString& path);
    template <class T>
    static Page<T> parsePage(const JsonValue& object, const QString& path, const JsonParser<T>& itemParser);

    // The items of the first page and of every page after it, fetched one after another. A cursor
    // that was followed already, or a chain longer than `maxPages`, ends the list with
    // MalformedResponseException instead of looping.
    template <class T>
    [[nodiscard]] QCoro::Task<QList<T>> drainItems(Page<T> first, QString path, bool skipCache,
                                                   JsonParser<T> itemParser) const;
    // Complete lists: the stored one and, when it differs, the revalidated one. With `fresh` only
    // lists whose first page came from the back end.
    template <class T>
    [[nodiscard]] QCoro::AsyncGenerator<QList<T>> watchItems(QString path, JsonParser<T> itemParser,
                                                             bool fresh = false) const;
    template <class T> [[nodiscard]] QCoro::AsyncGenerator<T> watchObject(QString path, JsonParser<T> parser) const;

private:
    [[noreturn]] static void _parseFailed(const QString& method, const QString& path, std::exception_ptr failure);
    // Sends through the client; a failure of the back end is logged and passes on.
    [[nodiscard]] QCoro::Task<WatchEvent> _send(HttpRequest request, QString path) const;
    // An answer decoded: its object (none for an empty body), or why a stored answer does not decode. Such
    // an answer is no answer: it is dropped from the store and the back end's is read instead. The back
    // end's own undecodable answer raises the decoder's failure.
    struct Decoded {
        std::optional<JsonValue> object;
        std::optional<QString> refusal;
    };
    static Decoded _decode(const WatchEvent& answer, const QString& method, const QString& path,
                           const ObjectReader& read = {});
    // Drops the stored answer to GET `path` that `_decode` refused: every read would refuse it again.
    [[nodiscard]] QCoro::Task<> _dropStored(QString path, CachedResponse refused, QString refusal) const;
    // A watch event that `_decode` did not refuse holds an object: an empty body raises
    // EmptyResponseException.
    static void _expectObject(const Decoded& decoded, const QString& path);
    static void _logWatch(const QString& path, bool fresh);

    std::shared_ptr<HttpFactory> _factory;
    QString _baseUrl;
    int _maxPages;
};

template <class T>
QCoro::Task<T> RestCore::fetch(QString method, QString path, JsonParser<T> parser, std::optional<JsonValue> body,
                               bool skipCache) const
{
    std::optional<T> model;
    const ObjectReader read = [&model, &parser, &method, &path](const JsonValue& object) {
        model = parse<T>(object, parser, method, path);
    };
    co_await callForBody(method, path, std::move(body), skipCache, read);
    co_return std::move(*model);
}

template <class T>
T RestCore::parse(const JsonValue& object, const JsonParser<T>& parser, const QString& method, const QString& path)
{
    try {
        return parser(object);
    } catch (const ArgumentError&) {
        _parseFailed(method, path, std::current_exception());
    } catch (const FormatError&) {
        _parseFailed(method, path, std::current_exception());
    } catch (const UnsafeUrlException&) {
        // A reader refusing a link from the answer is a reader failure too.
        _parseFailed(method, path, std::current_exception());
    }
}

template <class T>
Page<T> RestCore::parsePage(const JsonValue& object, const QString& path, const JsonParser<T>& itemParser)
{
    const JsonParser<Page<T>> pageReader = [&itemParser](const JsonValue& json) {
        Page<T> page;
        page.cursor = Json::call<std::optional<QString>>(json, "nextCursor");
        page.items = Json::parseJsonList<QList<T>>(json, "items", [&itemParser](const JsonValue& list) {
            QList<T> items;
            items.reserve(qsizetype(list.size()));
            for (const JsonValue& item : list)
                items.append(itemParser(item));
            return items;
        });
        return page;
    };
    return parse<Page<T>>(object, pageReader, QStringLiteral("GET"), path);
}

template <class T>
QCoro::Task<QList<T>> RestCore::drainItems(Page<T> first, QString path, bool skipCache, JsonParser<T> itemParser) const
{
    Page<T> page = std::move(first);
    QList<T> items = std::move(page.items);
    QSet<QString> followed;
    while (page.cursor) {
        const QString next = pagePath(path, *page.cursor);
        followed.insert(*page.cursor);
        const ObjectReader read = [&page, &next, &itemParser](const JsonValue& object) {
            page = parsePage<T>(object, next, itemParser);
        };
        co_await callForBody(QStringLiteral("GET"), next, std::nullopt, skipCache, read);
        items.append(page.items);
        if (page.cursor && followed.contains(*page.cursor))
            throw MalformedResponseException(QStringLiteral("GET"), next, QStringLiteral("курсор страницы повторился"));
        // Fresh cursors without end would keep the list growing forever.
        if (page.cursor && followed.size() + 1 >= _maxPages)
            throw MalformedResponseException(QStringLiteral("GET"), next,
                                             QStringLiteral("страниц больше %1").arg(_maxPages));
    }
    co_return items;
}

template <class T>
QCoro::AsyncGenerator<QList<T>> RestCore::watchItems(QString path, JsonParser<T> itemParser, bool fresh) const
{
    _logWatch(path, fresh);
    // A plain loop: g++ 12 cannot type QCORO_FOREACH, or a co_await in a for header, inside a template.
    auto events = client()->watchGet(uri(path));
    auto it = co_await events.begin();
    // A stored first page that was refused waits for the back end's, which the next event brings.
    bool refused = false;
    while (it != events.end()) {
        const bool fromNetwork = (*it).source == WatchSource::network;
        if (!fresh || fromNetwork) {
            std::optional<Page<T>> first;
            const ObjectReader read = [&first, &path, &itemParser](const JsonValue& object) {
                first = parsePage<T>(object, path, itemParser);
            };
            Decoded decoded = _decode(*it, QStringLiteral("GET"), path, read);
            refused = decoded.refusal.has_value();
            // Detached: the reader may drop the stream while the store is written or the pages are fetched.
            if (refused) {
                co_await detached(_dropStored(path, (*it).response, *decoded.refusal), QStringLiteral("LarkMoorAPI"));
            } else {
                _expectObject(decoded, path);
                // A first page from the back end is completed from the back end, one from the store through it.
                QList<T> items = co_await detached(drainItems<T>(std::move(*first), path, fromNetwork, itemParser),
                                                   QStringLiteral("LarkMoorAPI"));
                co_yield items;
            }
        }
        co_await ++it;
    }
    if (refused) {
        // No event followed (the back end sent the same bytes, or another read revalidates): ask it directly.
        const JsonValue object = co_await detached(callForBody(QStringLiteral("GET"), path, std::nullopt, true),
                                                   QStringLiteral("LarkMoorAPI"));
        QList<T> items =
            co_await detached(drainItems<T>(parsePage<T>(object, path, itemParser), path, true, itemParser),
                              QStringLiteral("LarkMoorAPI"));
        co_yield items;
    }
}

template <class T> QCoro::AsyncGenerator<T> RestCore::watchObject(QString path, JsonParser<T> parser) const
{
    _logWatch(path, false);
    auto events = client()->watchGet(uri(path));
    auto it = co_await events.begin();
    bool refused = false;
    while (it != events.end()) {
        std::optional<T> model;
        const ObjectReader read = [&model, &parser, &path](const JsonValue& object) {
            model = parse<T>(object, parser, QStringLiteral("GET"), path);
        };
        Decoded decoded = _decode(*it, QStringLiteral("GET"), path, read);
        refused = decoded.refusal.has_value();
        if (refused) {
            co_await detached(_dropStored(path, (*it).response, *decoded.refusal), QStringLiteral("LarkMoorAPI"));
        } else {
            _expectObject(decoded, path);
            co_yield std::move(*model);
        }
        co_await ++it;
    }
    if (refused) {
        const JsonValue object = co_await detached(callForBody(QStringLiteral("GET"), path, std::nullopt, true),
                                                   QStringLiteral("LarkMoorAPI"));
        T model = parse<T>(object, parser, QStringLiteral("GET"), path);
        co_yield model;
    }
}

} // namespace qb
