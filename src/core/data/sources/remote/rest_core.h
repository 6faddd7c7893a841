#pragma once

#include "core/data/sources/remote/page_text.h"
#include "core/data/sources/remote/rest_path.h"
#include "core/data/sources/remote/unsafe_url_exception.h"
#include "core/utils/async/detached.h"
#include "core/utils/async/in_pool.h"
#include "core/utils/errors/response_exceptions.h"
#include "core/utils/logging/log.h"
#include "http_middleware/json_answer.h"
#include "http_middleware/middleware_client.h"
#include "json/argument_error.h"
#include "json/format_error.h"
#include "json/json_decode.h"
#include "json/json_type.h"

#include <QCoroAsyncGenerator>
#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QThreadPool>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qb {

class HttpFactory;

// {"<key>": value}. Built outside coroutines: g++ 12 rejects braced JSON initialisers inside them.
JsonValue jsonMember(const char* key, JsonValue value);

template <class T> using JsonParser = std::function<T(const JsonValue&)>;
// Reading a stored answer on the worker pool goes ahead of queued pictures: a screen waits for it.
inline constexpr int kAnswerPriority = 1;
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
    // The page reader `parsePage` applies: its failures are the item parser's, not yet logged or wrapped.
    template <class T> static JsonParser<Page<T>> pageReader(JsonParser<T> itemParser);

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
    // A reader's failure raised as `parse` raises it: ArgumentError, FormatError or UnsafeUrlException logged
    // and raised as MalformedResponseException; anything else, a fault, passes through unchanged.
    [[noreturn]] static void _readFailed(const QString& method, const QString& path, std::exception_ptr failure);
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
    // An answer read into its model with its failures held, not raised: a stored answer is read on the
    // worker pool, where its JSON tree is also freed, and the UI thread receives the model; the back end's
    // is read at once. `_settle` then raises or refuses as `_decode` does.
    template <class T> struct Reading {
        std::optional<T> model = {};
        std::exception_ptr decodeFailure = {};
        std::exception_ptr readFailure = {};
    };
    template <class T>
    static Reading<T> _readNow(const CachedResponse& response, const QString& path, const JsonParser<T>& reader);
    template <class T>
    [[nodiscard]] static QCoro::Task<Reading<T>> _read(WatchEvent answer, QString path, JsonParser<T> reader);
    // As `_read` for a list's first page: a stored page's text is taken apart (PageText) by one task of the
    // pool, and runs of its items are parsed and read by several at once, each freeing its own tree.
    template <class T>
    [[nodiscard]] static QCoro::Task<Reading<Page<T>>> _readPage(WatchEvent answer, QString path,
                                                                 JsonParser<T> itemParser);
    // A stored page's text, taken apart where it can be (`whole` where it cannot), with the cursor its
    // envelope holds; or why the body does not read as text.
    struct Split {
        QByteArray text = {};
        std::exception_ptr failure = {};
        bool whole = false;
        QList<std::pair<qsizetype, qsizetype>> items = {};
        std::optional<QString> cursor = {};
        std::exception_ptr cursorFailure = {};
    };
    static Split _splitNow(const CachedResponse& response, const QString& path);
    // A run of a page's items, parsed from the text between `from` and `to` and read; `whole` when it does
    // not parse into `size` objects.
    template <class T> struct ItemRun {
        bool whole = false;
        QList<T> items = {};
        std::exception_ptr readFailure = {};
    };
    template <class T>
    static ItemRun<T> _readRun(const QByteArray& text, qsizetype from, qsizetype to, qsizetype size,
                               const JsonParser<T>& itemParser);
    template <class T> struct Settled {
        std::optional<T> model;
        std::optional<QString> refusal;
    };
    template <class T> static Settled<T> _settle(Reading<T> reading, WatchSource source, const QString& path);
    // Drops the stored answer to GET `path` that `_decode` refused: every read would refuse it again.
    [[nodiscard]] QCoro::Task<> _dropStored(QString path, CachedResponse refused, QString refusal) const;
    // A watch event that `_settle` did not refuse holds a model: an empty body raises EmptyResponseException.
    template <class T> static T _expectModel(std::optional<T> model, const QString& path);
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
    } catch (...) {
        _readFailed(method, path, std::current_exception());
    }
}

template <class T> JsonParser<Page<T>> RestCore::pageReader(JsonParser<T> itemParser)
{
    return [itemParser = std::move(itemParser)](const JsonValue& json) {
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
}

template <class T>
Page<T> RestCore::parsePage(const JsonValue& object, const QString& path, const JsonParser<T>& itemParser)
{
    return parse<Page<T>>(object, pageReader<T>(itemParser), QStringLiteral("GET"), path);
}

template <class T>
RestCore::Reading<T> RestCore::_readNow(const CachedResponse& response, const QString& path,
                                        const JsonParser<T>& reader)
{
    Reading<T> reading;
    std::optional<JsonValue> object;
    try {
        object = JsonAnswer::decodeObject(response, QStringLiteral("GET"), path);
    } catch (...) {
        reading.decodeFailure = std::current_exception();
        return reading;
    }
    if (!object)
        return reading;
    try {
        reading.model = reader(*object);
    } catch (...) {
        reading.readFailure = std::current_exception();
    }
    return reading;
}

template <class T>
QCoro::Task<RestCore::Reading<T>> RestCore::_read(WatchEvent answer, QString path, JsonParser<T> reader)
{
    if (answer.source == WatchSource::network)
        co_return _readNow<T>(answer.response, path, reader);
    auto work = [response = std::move(answer.response), path, reader] { return _readNow<T>(response, path, reader); };
    co_return co_await inPool(std::move(work), kAnswerPriority);
}

template <class T> T RestCore::_expectModel(std::optional<T> model, const QString& path)
{
    if (!model)
        throw EmptyResponseException(QStringLiteral("GET"), path);
    return std::move(*model);
}

template <class T>
QCoro::Task<RestCore::Reading<Page<T>>> RestCore::_readPage(WatchEvent answer, QString path, JsonParser<T> itemParser)
{
    if (answer.source == WatchSource::network)
        co_return _readNow<Page<T>>(answer.response, path, pageReader<T>(itemParser));
    auto splitting = [response = answer.response, path] { return _splitNow(response, path); };
    const Split split = co_await inPool(std::move(splitting), kAnswerPriority);
    Reading<Page<T>> reading{.decodeFailure = split.failure};
    if (split.failure || split.text.isEmpty())
        co_return reading;
    bool whole = split.whole;
    if (!whole) {
        // Runs of items parsed and read at once; the first failure in list order is the one a reader in
        // order meets.
        const qsizetype count = split.items.size();
        const qsizetype runs = std::clamp<qsizetype>(count / 64, 1, workerPool().maxThreadCount());
        std::vector<QCoro::Task<ItemRun<T>>> reads;
        reads.reserve(std::size_t(runs));
        for (qsizetype run = 0; run < runs; ++run) {
            const qsizetype first = count * run / runs;
            const qsizetype last = count * (run + 1) / runs;
            auto read = [text = split.text, from = first < last ? split.items[first].first : 0,
                         to = first < last ? split.items[last - 1].second : 0, size = last - first,
                         itemParser] { return _readRun<T>(text, from, to, size, itemParser); };
            reads.push_back(inPool(std::move(read), kAnswerPriority));
        }
        Page<T> page;
        page.cursor = split.cursor;
        page.items.reserve(count);
        for (auto& read : reads) {
            ItemRun<T> run = co_await std::move(read);
            whole = whole || run.whole;
            if (!reading.readFailure)
                reading.readFailure = run.readFailure;
            if (!reading.readFailure)
                page.items.append(std::move(run.items));
        }
        if (!whole) {
            // The cursor is read before the items.
            if (split.cursorFailure)
                reading.readFailure = split.cursorFailure;
            if (!reading.readFailure)
                reading.model = std::move(page);
            co_return reading;
        }
    }
    // A text of another shape, or one that does not parse, is read whole, for the failure a reader of the
    // whole text meets.
    auto readWhole = [response = answer.response, path, itemParser] {
        return _readNow<Page<T>>(response, path, pageReader<T>(itemParser));
    };
    co_return co_await inPool(std::move(readWhole), kAnswerPriority);
}

template <class T>
RestCore::ItemRun<T> RestCore::_readRun(const QByteArray& text, qsizetype from, qsizetype to, qsizetype size,
                                        const JsonParser<T>& itemParser)
{
    ItemRun<T> run;
    JsonValue list;
    try {
        QByteArray piece;
        piece.reserve(to - from + 2);
        piece.append('[');
        piece.append(text.constData() + from, to - from);
        piece.append(']');
        list = Json::decode(std::string_view(piece.constData(), std::size_t(piece.size())));
    } catch (...) {
        run.whole = true;
        return run;
    }
    run.whole = qsizetype(list.size()) != size ||
                std::any_of(list.begin(), list.end(), [](const JsonValue& item) { return !item.is_object(); });
    if (run.whole)
        return run;
    run.items.reserve(size);
    try {
        for (const JsonValue& item : list)
            run.items.append(itemParser(item));
    } catch (...) {
        run.readFailure = std::current_exception();
    }
    return run;
}

template <class T> RestCore::Settled<T> RestCore::_settle(Reading<T> reading, WatchSource source, const QString& path)
{
    try {
        if (reading.decodeFailure)
            std::rethrow_exception(reading.decodeFailure);
        if (reading.readFailure)
            _readFailed(QStringLiteral("GET"), path, reading.readFailure);
        return {std::move(reading.model), std::nullopt};
    } catch (const AppException& e) {
        if (source == WatchSource::network)
            throw;
        return {std::nullopt, e.toString()};
    }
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
            // Detached: the reader may drop the stream while the pool reads, the store is written or the pages
            // are fetched.
            Reading<Page<T>> reading =
                co_await detached(_readPage<T>(*it, path, itemParser), QStringLiteral("LarkMoorAPI"));
            Settled<Page<T>> first = _settle(std::move(reading), (*it).source, path);
            refused = first.refusal.has_value();
            if (refused) {
                co_await detached(_dropStored(path, (*it).response, *first.refusal), QStringLiteral("LarkMoorAPI"));
            } else {
                // A first page from the back end is completed from the back end, one from the store through it.
                QList<T> items = co_await detached(
                    drainItems<T>(_expectModel(std::move(first.model), path), path, fromNetwork, itemParser),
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
        Reading<T> reading = co_await detached(_read<T>(*it, path, parser), QStringLiteral("LarkMoorAPI"));
        Settled<T> settled = _settle(std::move(reading), (*it).source, path);
        refused = settled.refusal.has_value();
        if (refused) {
            co_await detached(_dropStored(path, (*it).response, *settled.refusal), QStringLiteral("LarkMoorAPI"));
        } else {
            T model = _expectModel(std::move(settled.model), path);
            co_yield model;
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
