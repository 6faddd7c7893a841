#include "core/data/sources/remote/rest_path.h"

#include "json/argument_error.h"

#include <QUrl>

namespace qb {

QString idSegment(const QString& id)
{
    if (id.isEmpty() || id == QLatin1String(".") || id == QLatin1String(".."))
        throw ArgumentError(QStringLiteral("id"), QStringLiteral("An id must not be empty, \".\" or \"..\""));
    return QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(id, "!*'()"));
}

QString queryComponent(const QString& text)
{
    QByteArray encoded = QUrl::toPercentEncoding(text, " ");
    encoded.replace(' ', '+');
    return QString::fromLatin1(encoded);
}

QString pagePath(const QString& path, const QString& cursor)
{
    const QLatin1Char joint = path.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    return path + joint + QStringLiteral("cursor=") + queryComponent(cursor);
}

} // namespace qb
