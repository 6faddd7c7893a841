#pragma once

#include "core/data/models/correspondent_ref.h"

namespace qb {

class AppLocalizations;

struct PersonDisplay {
    // The person's name, or the deleted-account text when there is none.
    static QString nameOf(const CorrespondentRef& person, const AppLocalizations& texts);
    // The avatar initial of a shown name: its first grapheme (never half of a surrogate pair or an emoji
    // sequence), upper-cased; "?" for an empty name.
    static QString initialOf(const QString& name);
};

} // namespace qb
