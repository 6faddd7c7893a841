/*
 * Prefixes the kind's JSON name, so reacted gives "CorrespondentEventKind.reacted".
 */
#include "features/mail/models/correspondent_event_kind.h"

namespace qb {

QString CorrespondentEventKindX::toString(CorrespondentEventKind kind)
{
    return QStringLiteral("CorrespondentEventKind.") + toName(kind);
}

} // namespace qb
