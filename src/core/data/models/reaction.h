#pragma once

#include "core/data/models/enum_names.h"
#include "core/data/models/language.h"

#include <QString>

namespace qb {

// The receiver's answer to a letter; the reaction panel offers skip, good and fire.
enum class Reaction { skip, maybe, good, fire };
template <> struct EnumNames<Reaction> {
    static constexpr std::array<std::string_view, 4> names{"skip", "maybe", "good", "fire"};
};

namespace ReactionLabelX {
// The segment label in the interface's language; maybe reads as skip.
QString localizedLabel(Reaction reaction, Language language);
} // namespace ReactionLabelX

} // namespace qb
