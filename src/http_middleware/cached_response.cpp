#include "http_middleware/cached_response.h"

#include "http_middleware/memory_byte_stream.h"
#include "http_middleware/streamed_response.h"

#include <QStringList>

namespace qb {

QCoro::Task<CachedResponse> CachedResponse::fromStreamedResponse(StreamedResponse response)
{
    QByteArray body = co_await ByteStream::readAll(response.body);
    co_return CachedResponse{
        .statusCode = response.statusCode,
        .body = std::move(body),
        .headers = response.headers,
        .reasonPhrase = response.reasonPhrase,
        .contentLength = response.contentLength,
        .isRedirect = response.isRedirect,
        .persistentConnection = response.persistentConnection,
    };
}

std::optional<QString> CachedResponse::charset() const
{
    const QString contentType = headers.value(u"Content-Type").value_or(QString());
    const QStringList parameters = contentType.split(QLatin1Char(';')).mid(1);
    for (const QString& parameter : parameters) {
        const QString trimmed = parameter.trimmed();
        if (!trimmed.startsWith(QLatin1String("charset="), Qt::CaseInsensitive))
            continue;
        QString name = trimmed.mid(8).trimmed();
        if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
            name = name.mid(1, name.size() - 2);
        return name;
    }
    return std::nullopt;
}

CachedResponse CachedResponse::served() const
{
    CachedResponse copy = *this;
    copy.contentLength = body.size();
    return copy;
}

StreamedResponse CachedResponse::toStreamedResponse(HttpRequest request) const
{
    return StreamedResponse{
        .statusCode = statusCode,
        .headers = headers,
        .reasonPhrase = reasonPhrase,
        .contentLength = served().contentLength,
        .isRedirect = isRedirect,
        .persistentConnection = persistentConnection,
        .request = std::move(request),
        .body = std::make_shared<MemoryByteStream>(body),
    };
}

QString CachedResponse::toString() const
{
    return QStringLiteral("CachedResponse(status: %1, size: %2 bytes, headers: %3)")
        .arg(QString::number(statusCode), QString::number(body.size()), headers.names().join(QStringLiteral(", ")));
}

} // namespace qb
