#pragma once

#include "core/data/models/language.h"

#include <QString>

namespace qb {

// The invites' texts in each language.
struct InvitesTexts {
    static QString acceptQuestion(Language language);
    static QString acceptMessage(Language language);
    static QString accept(Language language);
    static QString notNow(Language language);
    static QString accepted(Language language);
    static QString acceptFailed(Language language);
};

} // namespace qb
