#pragma once

#include "core/data/models/moderation_rule.h"

#include <QString>

namespace qb {

class AppLocalizations;

// The rule in words, lower case, for use inside a sentence.
QString moderationRuleText(ModerationRule rule, const AppLocalizations& localizations);
// What stands in place of a note moderation removed; the rule is named only to the note's author.
QString removedNoteText(ModerationRule rule, const AppLocalizations& localizations, bool showRule);
// What stands in place of a removed reaction message; likewise.
QString removedMessageText(ModerationRule rule, const AppLocalizations& localizations, bool showRule);

} // namespace qb
