#include "core/data/models/reaction.h"

namespace qb {

QString ReactionLabelX::localizedLabel(Reaction reaction, Language language)
{
    const bool ru = language == Language::ru;
    switch (reaction) {
    case Reaction::good:
        return ru ? QStringLiteral("Зашло") : QStringLiteral("Good");
    case Reaction::fire:
        return ru ? QStringLiteral("Обожаю") : QStringLiteral("Love it");
    case Reaction::skip:
    case Reaction::maybe:
        break;
    }
    return ru ? QStringLiteral("Прослушано") : QStringLiteral("Listened");
}

} // namespace qb
