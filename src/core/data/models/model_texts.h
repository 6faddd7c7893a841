#pragma once

#include "core/data/models/reaction.h"
#include "core/data/models/vibe.h"
#include "core/data/models/vibe_energy.h"

#include <QString>

namespace qb {

// The shared models' labels in each language.
struct ModelTexts {
    static QString vibe(Vibe vibe, Language language);
    static QString vibeEnergy(VibeEnergy energy, Language language);
    static QString reaction(Reaction reaction, Language language);
};

} // namespace qb
