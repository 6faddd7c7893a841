#include "features/library/state/query/library_vibe_terms.h"

#include "core/data/models/vibe_energy.h"

namespace qb {

QList<Vibe> resolveVibeTerm(const QString& term, Language language)
{
    const QString lower = term.toLower();
    for (std::size_t i = 0; i < enumCount<VibeEnergy>(); ++i) {
        const auto energy = VibeEnergy(i);
        if (VibeEnergyX::localizedLabel(energy, language).toLower().contains(lower) || toName(energy).contains(lower))
            return VibeEnergyX::vibes(energy);
    }
    QList<Vibe> vibes;
    for (std::size_t i = 0; i < enumCount<Vibe>(); ++i) {
        const auto vibe = Vibe(i);
        if (VibeX::displayWord(vibe).toLower().contains(lower) ||
            VibeLabelX::localizedLabel(vibe, language).toLower().contains(lower))
            vibes.append(vibe);
    }
    return vibes;
}

} // namespace qb
