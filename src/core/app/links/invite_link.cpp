/*
 * Extracts an invite token from a link. Both accepted link shapes are reduced to one list of
 * decoded segments, in which parse looks for a marker and checks the segment after it; parseText
 * only prepares pasted text for parse.
 */
#include "core/app/links/invite_link.h"

#include <QStringList>

namespace qb {

namespace {

constexpr qsizetype kMaxTokenLength = 64;

bool isToken(const QString& segment)
{
    if (segment.isEmpty() || segment.size() > kMaxTokenLength)
        return false;
    // The ranges are compared by code unit because QChar's own letter tests would also accept
    // non-ASCII letters.
    for (const QChar c : segment) {
        const char16_t u = c.unicode();
        const bool allowed =
            (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'-';
        if (!allowed)
            return false;
    }
    return true;
}

// Split while still encoded, so an encoded "/" stays inside its segment; a trailing "/" gives an empty
// last segment.
QStringList pathSegments(const QUrl& uri)
{
    QString path = uri.path(QUrl::FullyEncoded);
    if (path.startsWith(u'/'))
        path.remove(0, 1);
    // Splitting an empty string would give one empty segment, so no path is reported as no
    // segments.
    if (path.isEmpty())
        return {};
    QStringList segments;
    for (const QString& segment : path.split(u'/'))
        segments.append(QUrl::fromPercentEncoding(segment.toUtf8()));
    return segments;
}

} // namespace

std::optional<InviteLink> InviteLink::parse(const QUrl& uri)
{
    // QUrl keeps schemes and hosts in lower case.
    const QString scheme = uri.scheme();
    QStringList segments;
    if (scheme == QLatin1String("quillbay"))
        segments = QStringList{uri.host()} + pathSegments(uri);
    else if (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
        segments = pathSegments(uri);
    else
        return std::nullopt;

    qsizetype marker = -1;
    // The search stops at the first marker even if a later one would fit better: "/i/invite/abc"
    // gives the token "invite".
    for (qsizetype i = 0; i < segments.size() && marker < 0; ++i) {
        if (segments[i] == QLatin1String("i") || segments[i] == QLatin1String("invite"))
            marker = i;
    }
    // A link ending in "/invite" has no next segment, "/invite/" has an empty one, and
    // "/i/ab%2Fcd" decodes to "ab/cd"; all three are refused.
    if (marker < 0 || marker + 1 >= segments.size() || !isToken(segments[marker + 1]))
        return std::nullopt;
    return InviteLink{segments[marker + 1]};
}

std::optional<InviteLink> InviteLink::parseText(const QString& text)
{
    const QUrl uri(text.trimmed(), QUrl::StrictMode);
    if (!uri.isValid())
        return std::nullopt;
    return parse(uri);
}

QString InviteLink::toString() const
{
    return QStringLiteral("InviteLink(%1)").arg(token);
}

} // namespace qb
