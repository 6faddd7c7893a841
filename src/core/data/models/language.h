#pragma once

namespace qb {

// The language of the localised texts a model can give; the localisations choose it.
enum class Language { en, ru };

} // namespace qb
