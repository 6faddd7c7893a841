#include "http_middleware/throw_on_non2xx_middleware.h"

#include "core/utils/errors/api_error.h"
#include "core/utils/errors/http_status_exception.h"

#include <QStringDecoder>

namespace qb {

namespace {

// Strict UTF-8; bytes that are not valid UTF-8 are read one character per byte.
QString decodeBody(const QByteArray& bytes)
{
    // Stateless: a sequence cut off at the end is an error, not a wait for more bytes. A leading byte
    // order mark stays text.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

} // namespace

QCoro::Task<MiddlewareResponse> ThrowOnNon2xxMiddleware::process(MiddlewareContext context, Next next)
{
    const HttpRequest request = context.request();
    MiddlewareResponse result = co_await next(context);
    const int status = result.response.statusCode;
    if (status >= 200 && status <= 299)
        co_return result;
    const QByteArray bytes = co_await ByteStream::readAll(result.response.body);
    const QString body = decodeBody(bytes);
    if (auto apiError = ApiError::tryParse(body.toUtf8()))
        throw std::move(*apiError);
    throw HttpStatusException(status, request.method, body, request.url);
}

} // namespace qb
