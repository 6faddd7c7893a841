/*
 * Converts between operators and their names through the enum's name table, lowering typed names
 * first because the table is in lower case.
 */
#include "core/widgets/search/search_operator.h"

namespace qb {

QString SearchOperatorX::prefix(SearchOperator op)
{
    return toName(op) + QLatin1Char(':');
}

std::optional<SearchOperator> SearchOperatorX::fromName(const QString& name)
{
    return qb::fromName<SearchOperator>(name.toLower());
}

} // namespace qb
