/*
 * Splits the query into lower-cased words once, then tests each candidate against the stored
 * words.
 */
#include "features/composer/state/shelf_match.h"

#include <QRegularExpression>

namespace qb {

ShelfMatch::ShelfMatch(const QString& query)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    _tokens = query.toLower().split(whiteSpace, Qt::SkipEmptyParts);
}

bool ShelfMatch::matches(const QString& candidate) const
{
    const QString text = candidate.toLower();
    // An empty or blank query leaves no tokens, and all_of over nothing is true, so every
    // candidate matches.
    return std::all_of(_tokens.cbegin(), _tokens.cend(), [&](const QString& token) { return text.contains(token); });
}

} // namespace qb
