#pragma once

#include "core/data/models/enum_names.h"

namespace qb {

// The surfaces whose visit is reported to the back end.
enum class VisitSurface { library, mail };
template <> struct EnumNames<VisitSurface> {
    static constexpr std::array<std::string_view, 2> names{"library", "mail"};
};

// "VisitSurface.library"
inline QString toString(VisitSurface surface)
{
    return QStringLiteral("VisitSurface.") + toName(surface);
}

} // namespace qb
