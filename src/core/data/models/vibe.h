#pragma once

#include "core/data/models/enum_names.h"
#include "core/data/models/language.h"

namespace qb {

// The mood a sender attaches to a letter, quietest to loudest.
enum class Vibe { sadness, peacefulness, tenderness, joy, power, tension };
template <> struct EnumNames<Vibe> {
    static constexpr std::array<std::string_view, 6> names{"sadness", "peacefulness", "tenderness",
                                                           "joy",     "power",        "tension"};
};

namespace VibeX {
// The English display word ("Sadness" … "Tension"), which the library search matches in every language.
QString displayWord(Vibe vibe);
} // namespace VibeX

namespace VibeLabelX {
// The short label shown in the interface ("sad", "calm", …).
QString localizedLabel(Vibe vibe, Language language);
} // namespace VibeLabelX

} // namespace qb
