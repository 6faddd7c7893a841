#include "core/data/models/vibe_energy.h"

namespace qb {

QList<Vibe> VibeEnergyX::vibes(VibeEnergy energy)
{
    if (energy == VibeEnergy::quiet)
        return {Vibe::sadness, Vibe::peacefulness, Vibe::tenderness};
    return {Vibe::joy, Vibe::power, Vibe::tension};
}

QString VibeEnergyX::localizedLabel(VibeEnergy energy, Language language)
{
    const bool quiet = energy == VibeEnergy::quiet;
    if (language == Language::ru)
        return quiet ? QStringLiteral("тихое") : QStringLiteral("громкое");
    return quiet ? QStringLiteral("quiet") : QStringLiteral("loud");
}

} // namespace qb
