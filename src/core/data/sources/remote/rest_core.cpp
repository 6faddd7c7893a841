#include "core/data/sources/remote/rest_core.h"

#include "core/utils/errors/api_error.h"
#include "core/utils/errors/describe.h"
#include "http_middleware/http_factory.h"
#include "json/argument_error.h"
#include "json/format_error.h"
#include "json/json_decode.h"

#include <QStringDecoder>

namespace qb {

namespace {

const QString tag = QStringLiteral("[LarkMoorAPI] ");

bool isKnownMethod(const QString& method)
{
    static const QStringList known{QStringLiteral("GET"), QStringLiteral("POST"), QStringLiteral("PUT"),
                                   QStringLiteral("PATCH"), QStringLiteral("DELETE")};
    return known.contains(method);
}

const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// Far above any answer of the back end: a larger body would hold the UI thread while it decodes.
constexpr qsizetype kMaxAnswerBytes = 16 * 1024 * 1024;

// "application/json" without a charset reads as UTF-8, any other type without one as Latin-1.
QStringDecoder decoderFor(const CachedResponse& response)
{
    const QString contentType = response.headers.value(u"Content-Type").value_or(QString());
    const std::optional<QString> charset = response.charset();
    const bool json = contentType.section(QLatin1Char(';'), 0, 0)
                          .trimmed()
                          .compare(QLatin1String("application/json"), Qt::CaseInsensitive) == 0;
    QStringDecoder decoder(charset ? charset->toLatin1().constData() : json ? "UTF-8" : "ISO-8859-1");
    if (!decoder.isValid())
        throw FormatError(QStringLiteral("Unsupported charset: ") + charset.value_or(QString()));
    return decoder;
}

FormatError invalidBytes(const QStringDecoder& decoder)
{
    return FormatError(QStringLiteral("Invalid %1 bytes in the response body").arg(QLatin1String(decoder.name())));
}

QString decodeAll(QStringDecoder& decoder, const QByteArray& bytes)
{
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw invalidBytes(decoder);
    return text;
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
                                                     bool skipCache) const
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
    std::optional<CachedResponse> answer;
    try {
        StreamedResponse response = co_await client()->send(std::move(request));
        answer = co_await CachedResponse::fromStreamedResponse(std::move(response));
    } catch (const ApiError& error) {
        Log::warning(tag + method + QLatin1Char(' ') + path + QStringLiteral(" failed: ") + toString(error.code));
        throw;
    }
    co_return decodeObject(*answer, method, path);
}

QCoro::Task<JsonValue> RestCore::callForBody(QString method, QString path, std::optional<JsonValue> body,
                                             bool skipCache) const
{
    std::optional<JsonValue> object = co_await call(method, path, std::move(body), skipCache);
    if (!object)
        throw EmptyResponseException(method, path);
    co_return std::move(*object);
}

std::optional<JsonValue> RestCore::decodeObject(const CachedResponse& response, const QString& method,
                                                const QString& path)
{
    if (response.body.size() > kMaxAnswerBytes)
        throw MalformedResponseException(method, path, QStringLiteral("ответ больше 16 МиБ"));
    QStringDecoder decoder = decoderFor(response);
    QByteArray utf8;
    if (QStringConverter::encodingForName(decoder.name()) == QStringConverter::Utf8) {
        if (!response.body.isValidUtf8())
            throw invalidBytes(decoder);
        // Without the byte order mark, which decoding would drop as well.
        utf8 = response.body.startsWith(kUtf8Bom) ? response.body.sliced(kUtf8Bom.size()) : response.body;
    } else {
        utf8 = decodeAll(decoder, response.body).toUtf8();
    }
    if (utf8.isEmpty())
        return std::nullopt;
    JsonValue value;
    try {
        value = Json::decode(std::string_view(utf8.constData(), utf8.size()));
    } catch (const FormatError&) {
        throw MalformedResponseException(method, path, std::current_exception());
    }
    if (!value.is_object())
        throw MalformedResponseException(method, path,
                                         QStringLiteral("ожидался объект, пришёл ") + Json::foundTypeName(value));
    return value;
}

QString RestCore::bodyText(const CachedResponse& response)
{
    QStringDecoder decoder = decoderFor(response);
    return decodeAll(decoder, response.body);
}

void RestCore::_parseFailed(const QString& method, const QString& path, std::exception_ptr failure)
{
    Log::error(tag + QStringLiteral("%1 %2: ответ не разобрался (%3)").arg(method, path, describe(failure)));
    throw MalformedResponseException(method, path, std::move(failure));
}

JsonValue RestCore::_eventObject(const WatchEvent& event, const QString& path)
{
    std::optional<JsonValue> object = decodeObject(event.response, QStringLiteral("GET"), path);
    if (!object)
        throw EmptyResponseException(QStringLiteral("GET"), path);
    return std::move(*object);
}

void RestCore::_logWatch(const QString& path, bool fresh)
{
    if (Log::enabled(LogLevel::debug))
        Log::debug(tag + QStringLiteral("WATCH ") + path + (fresh ? QStringLiteral(" (fresh)") : QString()));
}

} // namespace qb
