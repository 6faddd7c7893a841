#pragma once

#include "core/data/models/enum_names.h"
#include "core/data/models/language.h"
#include "core/data/models/vibe.h"

#include <QList>

namespace qb {

// The two energies that group vibes for the library search; never sent over the wire.
enum class VibeEnergy { quiet, loud };
template <> struct EnumNames<VibeEnergy> {
    static constexpr std::array<std::string_view, 2> names{"quiet", "loud"};
};

namespace VibeEnergyX {
// The vibes the energy stands for, in declaration order.
QList<Vibe> vibes(VibeEnergy energy);
// "quiet" or "loud" in the interface's language.
QString localizedLabel(VibeEnergy energy, Language language);
} // namespace VibeEnergyX

} // namespace qb
