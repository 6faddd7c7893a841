#pragma once

#include "core/data/models/correspondent_ref.h"

namespace qb {

class AppLocalizations;

struct PersonDisplay {
    // The person's name, or the deleted-account text when there is none.
    static QString nameOf(const CorrespondentRef& person, const AppLocalizations& texts);
};

} // namespace qb
