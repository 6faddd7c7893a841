#include "features/library/state/query/library_listen_filter.h"

#include <QString>

namespace qb {

std::optional<LibraryListenFilter> LibraryListenFilterX::fromName(QStringView word)
{
    const QString lower = word.toString().toLower();
    if (lower == u"fresh" || lower == u"new")
        return LibraryListenFilter::fresh;
    if (lower == u"opened" || lower == u"listened")
        return LibraryListenFilter::opened;
    if (lower == u"reacted")
        return LibraryListenFilter::reacted;
    return std::nullopt;
}

} // namespace qb
