#include "core/data/models/vibe_energy.h"

#include "core/data/models/model_texts.h"

namespace qb {

QList<Vibe> VibeEnergyX::vibes(VibeEnergy energy)
{
    if (energy == VibeEnergy::quiet)
        return {Vibe::sadness, Vibe::peacefulness, Vibe::tenderness};
    return {Vibe::joy, Vibe::power, Vibe::tension};
}

QString VibeEnergyX::localizedLabel(VibeEnergy energy, Language language)
{
    return ModelTexts::vibeEnergy(energy, language);
}

} // namespace qb
