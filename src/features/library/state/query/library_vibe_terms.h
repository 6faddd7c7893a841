#pragma once

#include "core/data/models/language.h"
#include "core/data/models/vibe.h"

#include <QList>
#include <QString>

namespace qb {

// The vibes a search term stands for in `language`: a term found in an energy's label or name gives
// that energy's vibes (quiet before loud); otherwise every vibe whose English word or label in
// `language` contains it. Case is ignored.
QList<Vibe> resolveVibeTerm(const QString& term, Language language);

} // namespace qb
