/*
 * Sends the REST client's requests and decodes the answers, treating a bad stored answer as
 * replaceable and a bad network answer as final. `call` sends, decodes and runs the caller's
 * reader; a stored answer that fails there is dropped and the request goes out once more past the
 * store. The watched reads follow the same rule in separate steps: `_splitNow` prepares a stored
 * page and holds its failures for later, and `_dropStored` removes a refused answer. Reader
 * failures are sorted in `_readFailed`, which decides what becomes a MalformedResponseException.
 */
#include "core/data/sources/remote/rest_core.h"

#include "core/utils/errors/api_error.h"
#include "core/utils/errors/describe.h"
#include "http_middleware/http_factory.h"
#include "http_middleware/json_answer.h"
#include "json/app_exception.h"
#include "json/argument_error.h"
#include "json/format_error.h"

namespace qb {

namespace {

const QString tag = QStringLiteral("[LarkMoorAPI] ");

bool isKnownMethod(const QString& method)
{
    static const QStringList known{QStringLiteral("GET"), QStringLiteral("POST"), QStringLiteral("PUT"),
                                   QStringLiteral("PATCH"), QStringLiteral("DELETE")};
    // The comparison is case-sensitive: "get" is refused.
    return known.contains(method);
}

} // namespace

JsonValue jsonMember(const char* key, JsonValue value)
{
    JsonValue object = JsonValue::object();
    object[key] = std::move(value);
    return object;
}

RestCore::RestCore(std::shared_ptr<HttpFactory> factory, QString baseUrl, int maxPages)
    : _factory(std::move(factory)), _baseUrl(std::move(baseUrl)), _maxPages(maxPages)
{
}

std::shared_ptr<MiddlewareClient> RestCore::client() const
{
    return _factory->client(QStringLiteral("larkmoor"));
}

QUrl RestCore::uri(const QString& path) const
{
    return QUrl(_baseUrl + path);
}

QCoro::Task<std::optional<JsonValue>> RestCore::call(QString method, QString path, std::optional<JsonValue> body,
                                                     bool skipCache, ObjectReader read) const
{
    if (!isKnownMethod(method))
        throw ArgumentError(QStringLiteral("method"), QStringLiteral("Unsupported HTTP method: ") + method);
    HttpRequest request{.method = method, .url = uri(path)};
    if (Log::enabled(LogLevel::debug))
        Log::debug(tag + method + QLatin1Char(' ') + path);
    if (body) {
        request.headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
        request.body = QByteArray::fromStdString(body->dump());
    }
    if (skipCache)
        request.headers.set(QStringLiteral("X-Skip-Cache"), QStringLiteral("true"));
    // `_send` takes its own copy, so `request` is still intact for the drop and the second send
    // below.
    WatchEvent answer = co_await _send(request, path);
    Decoded decoded = _decode(answer, method, path, read);
    if (decoded.refusal) {
        co_await _factory->dropStoredAnswer(request, answer.response, *decoded.refusal);
        // Past the store, which the refused answer has just left: the revalidation running for it stores anew.
        request.headers.set(QStringLiteral("X-Skip-Cache"), QStringLiteral("true"));
        answer = co_await _send(request, path);
        decoded = _decode(answer, method, path, read);
    }
    co_return std::move(decoded.object);
}

QCoro::Task<WatchEvent> RestCore::_send(HttpRequest request, QString path) const
{
    // Copied out first, because `request` has been moved away by the time the handler logs.
    const QString method = request.method;
    try {
        // Awaited inside the try: returning the task unawaited would let its failure bypass the
        // handler.
        co_return co_await client()->sendWhole(std::move(request));
    } catch (const ApiError& error) {
        Log::warning(tag + method + QLatin1Char(' ') + path + QStringLiteral(" failed: ") + toString(error.code));
        throw;
    }
}

RestCore::Decoded RestCore::_decode(const WatchEvent& answer, const QString& method, const QString& path,
                                    const ObjectReader& read)
{
    try {
        // The reader runs inside the same try, so an AppException it raises refuses a stored
        // answer just as a decoding failure does. Other exceptions pass through whatever the
        // source.
        std::optional<JsonValue> object = JsonAnswer::decodeObject(answer.response, method, path);
        if (object && read)
            read(*object);
        return {std::move(object), std::nullopt};
    } catch (const AppException& e) {
        if (answer.source == WatchSource::network)
            throw;
        return {std::nullopt, e.toString()};
    }
}

RestCore::Split RestCore::_splitNow(const CachedResponse& response, const QString& path)
{
    Split split;
    try {
        split.text = JsonAnswer::utf8Text(response, QStringLiteral("GET"), path);
    } catch (...) {
        split.failure = std::current_exception();
        return split;
    }
    // An empty body leaves `whole` false and holds no failure; `_readPage` then returns a reading
    // without a model.
    if (split.text.isEmpty())
        return split;
    std::optional<PageText> page = PageText::split(split.text);
    JsonValue envelope;
    try {
        if (page)
            envelope = Json::decode(std::string_view(page->envelope.constData(), std::size_t(page->envelope.size())));
    } catch (...) {
        // Not reported here: without a page the text is marked `whole`, and reading it in one
        // piece produces the failure the caller sees.
        page.reset();
    }
    split.whole = !page || !envelope.is_object();
    if (split.whole)
        return split;
    try {
        split.cursor = Json::call<std::optional<QString>>(envelope, "nextCursor");
    } catch (...) {
        // Held apart from `failure` because the items are still to be parsed. `_readPage` lets it
        // win over an item's reader failure, but drops it when the text has to be read whole after
        // all.
        split.cursorFailure = std::current_exception();
    }
    split.items = std::move(page->items);
    return split;
}

QCoro::Task<> RestCore::_dropStored(QString path, CachedResponse refused, QString refusal) const
{
    // Not a coroutine itself: it rebuilds the GET request from the path and hands the factory's
    // task to the caller to await.
    return _factory->dropStoredAnswer(HttpRequest{.method = QStringLiteral("GET"), .url = uri(path)},
                                      std::move(refused), std::move(refusal));
}

QCoro::Task<JsonValue> RestCore::callForBody(QString method, QString path, std::optional<JsonValue> body,
                                             bool skipCache, ObjectReader read) const
{
    // `method` and `path` are copied rather than moved, since the exception below still needs them
    // after the await.
    std::optional<JsonValue> object = co_await call(method, path, std::move(body), skipCache, std::move(read));
    if (!object)
        throw EmptyResponseException(method, path);
    co_return std::move(*object);
}

void RestCore::_readFailed(const QString& method, const QString& path, std::exception_ptr failure)
{
    try {
        // Rethrown only to sort it by type. A type with no handler below leaves the function
        // unchanged, so control never returns to the caller.
        std::rethrow_exception(failure);
    } catch (const ArgumentError&) {
        _parseFailed(method, path, std::current_exception());
    } catch (const FormatError&) {
        _parseFailed(method, path, std::current_exception());
    } catch (const UnsafeUrlException&) {
        // A reader refusing a link from the answer is a reader failure too.
        _parseFailed(method, path, std::current_exception());
    }
}

void RestCore::_parseFailed(const QString& method, const QString& path, std::exception_ptr failure)
{
    // Logged before the throw, which moves `failure` into the new exception as its cause.
    Log::error(tag + QStringLiteral("%1 %2: ответ не разобрался (%3)").arg(method, path, describe(failure)));
    throw MalformedResponseException(method, path, std::move(failure));
}

void RestCore::_logWatch(const QString& path, bool fresh)
{
    // The level is checked first so that the message is not built when debug logging is off.
    if (Log::enabled(LogLevel::debug))
        Log::debug(tag + QStringLiteral("WATCH ") + path + (fresh ? QStringLiteral(" (fresh)") : QString()));
}

} // namespace qb
