#pragma once

#include "core/data/models/language.h"

#include <QString>

namespace qb {

// The composer's texts in each language: the candidate shelf, the library door and the note.
struct ComposerTexts {
    static QString nowPlaying(Language language);
    static QString yourSaves(Language language);
    // Put before a sender's name.
    static QString fromPrefix(Language language);
    static QString nothingFound(Language language);
    static QString fromYourLibrary(Language language);
    static QString noteHint(Language language);
};

} // namespace qb
