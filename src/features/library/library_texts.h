#pragma once

#include "core/data/models/language.h"

#include <QString>

namespace qb {

// The library's texts in each language.
struct LibraryTexts {
    static QString openIn(Language language);
};

} // namespace qb
