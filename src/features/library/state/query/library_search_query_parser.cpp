#include "features/library/state/query/library_search_query_parser.h"

#include <QRegularExpression>

namespace qb {

namespace {

// Unicode properties make \S stop at every Unicode space, a no-break space included, as the search bar's
// own trimming does.
const QRegularExpression& operatorPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"re((from|artist|vibe|status):(?:"([^"]+)"|(\S+)))re"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

} // namespace

ParsedLibraryQuery LibrarySearchQueryParser::parse(const QString& text)
{
    if (text.isEmpty())
        return {};
    ParsedLibraryQuery query;
    QString plain;
    qsizetype kept = 0;
    QRegularExpressionMatchIterator matches = operatorPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        plain += QStringView(text).sliced(kept, match.capturedStart() - kept);
        kept = match.capturedEnd();
        // Case folding, not lower-casing: the caseless match also accepts letters such as the long s.
        const QString word = match.captured(1).toCaseFolded();
        // The pattern never matches an empty value.
        const QString value = match.hasCaptured(2) ? match.captured(2) : match.captured(3);
        if (word == u"from")
            query.fromAuthors.append(value);
        else if (word == u"artist")
            query.artists.append(value);
        else if (word == u"vibe")
            query.vibeTerms.append(value);
        else if (const auto status = LibraryListenFilterX::fromName(value))
            query.listenFilter = status;
    }
    plain += QStringView(text).sliced(kept);
    const QString trimmed = plain.trimmed();
    if (!trimmed.isEmpty())
        query.plainText = trimmed;
    return query;
}

} // namespace qb
