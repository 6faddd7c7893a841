#include "core/di/loader/incoming_links_unavailable.h"

namespace qb {

QString IncomingLinksUnavailable::toString() const
{
    return QStringLiteral("IncomingLinksUnavailable: no incoming-link stream in this process");
}

} // namespace qb
