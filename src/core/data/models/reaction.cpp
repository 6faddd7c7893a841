/*
 * Forwards reaction labels to ModelTexts, which holds the wording in both languages.
 */
#include "core/data/models/reaction.h"

#include "core/data/models/model_texts.h"

namespace qb {

QString ReactionLabelX::localizedLabel(Reaction reaction, Language language)
{
    return ModelTexts::reaction(reaction, language);
}

} // namespace qb
