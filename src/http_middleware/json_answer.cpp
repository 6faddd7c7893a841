/*
 * Turns a buffered answer into text or a JSON object. `decodeObject` gets checked UTF-8 from
 * `utf8Text` and parses it; `bodyText` picks the charset in the same way but has no size limit.
 * Charset trouble leaves as a `FormatError`, whereas a body that is too large, is not JSON or is
 * not an object becomes a `MalformedResponseException`.
 */
#include "http_middleware/json_answer.h"

#include "core/utils/errors/response_exceptions.h"
#include "json/format_error.h"
#include "json/json_decode.h"

#include <QStringDecoder>

namespace qb {

namespace {

const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// Far above any answer of the back end: a larger body would hold the UI thread while it decodes.
constexpr qsizetype kMaxAnswerBytes = 16 * 1024 * 1024;

// "application/json" without a charset reads as UTF-8, any other type without one as Latin-1.
QStringDecoder decoderFor(const CachedResponse& response)
{
    const QString contentType = response.headers.value(u"Content-Type").value_or(QString());
    const std::optional<QString> charset = response.charset();
    // Only the part before the first semicolon counts: "Application/JSON; charset=utf-8" is JSON
    // here.
    const bool json = contentType.section(QLatin1Char(';'), 0, 0)
                          .trimmed()
                          .compare(QLatin1String("application/json"), Qt::CaseInsensitive) == 0;
    // A stated charset wins over the type's default. The temporary Latin-1 name lives until the
    // constructor has returned.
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
    // Decoding puts replacement characters for bad bytes and carries on, so the error has to be
    // asked for afterwards.
    if (decoder.hasError())
        throw invalidBytes(decoder);
    return text;
}

} // namespace

QByteArray JsonAnswer::utf8Text(const CachedResponse& response, const QString& method, const QString& path)
{
    // Checked before any decoding. Exactly 16777216 bytes still pass; one more is refused.
    if (response.body.size() > kMaxAnswerBytes)
        throw MalformedResponseException(method, path, QStringLiteral("ответ больше 16 МиБ"));
    QStringDecoder decoder = decoderFor(response);
    QByteArray utf8;
    // UTF-8 needs only a validity check, which spares a large body the way through UTF-16 and
    // back.
    if (QStringConverter::encodingForName(decoder.name()) == QStringConverter::Utf8) {
        if (!response.body.isValidUtf8())
            throw invalidBytes(decoder);
        // Without the byte order mark, which decoding would drop as well.
        utf8 = response.body.startsWith(kUtf8Bom) ? response.body.sliced(kUtf8Bom.size()) : response.body;
    } else {
        utf8 = decodeAll(decoder, response.body).toUtf8();
    }
    return utf8;
}

std::optional<JsonValue> JsonAnswer::decodeObject(const CachedResponse& response, const QString& method,
                                                  const QString& path)
{
    const QByteArray utf8 = utf8Text(response, method, path);
    // Tested after the byte order mark is gone, so a body of just those three bytes counts as
    // empty.
    if (utf8.isEmpty())
        return std::nullopt;
    JsonValue value;
    try {
        value = Json::decode(std::string_view(utf8.constData(), utf8.size()));
    } catch (const FormatError&) {
        // Keeps the parser's error as the cause. `utf8Text` is called outside this `try`, so its
        // `FormatError` is not wrapped.
        throw MalformedResponseException(method, path, std::current_exception());
    }
    if (!value.is_object())
        throw MalformedResponseException(method, path,
                                         QStringLiteral("ожидался объект, пришёл ") + Json::foundTypeName(value));
    return value;
}

QString JsonAnswer::bodyText(const CachedResponse& response)
{
    QStringDecoder decoder = decoderFor(response);
    return decodeAll(decoder, response.body);
}

} // namespace qb
