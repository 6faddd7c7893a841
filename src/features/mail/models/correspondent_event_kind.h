#pragma once

#include "core/data/models/enum_names.h"

namespace qb {

// What last happened between the user and a correspondent. An unrecognised name reads as sentYouTrack.
enum class CorrespondentEventKind { sentYouTrack, repliedWithTrack, reacted, joined };
template <> struct EnumNames<CorrespondentEventKind> {
    static constexpr std::array<std::string_view, 4> names{"sentYouTrack", "repliedWithTrack", "reacted", "joined"};
};

namespace CorrespondentEventKindX {
// "CorrespondentEventKind.<name>"
QString toString(CorrespondentEventKind kind);
} // namespace CorrespondentEventKindX

} // namespace qb
