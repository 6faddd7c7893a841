/*
 * Gives each vibe, energy and reaction its English and Russian label through textIn. The last
 * return of each function doubles as the fallback, so it serves the remaining named cases and any
 * unlisted value alike.
 */
#include "core/data/models/model_texts.h"

#include "core/data/models/language_text.h"

namespace qb {

QString ModelTexts::vibe(Vibe vibe, Language language)
{
    switch (vibe) {
    case Vibe::sadness:
        return textIn(language, "sad", "грустное");
    case Vibe::peacefulness:
        return textIn(language, "calm", "спокойное");
    case Vibe::tenderness:
        return textIn(language, "tender", "нежное");
    case Vibe::joy:
        return textIn(language, "happy", "весёлое");
    case Vibe::power:
        return textIn(language, "energetic", "мощное");
    case Vibe::tension:
        break;
    }
    return textIn(language, "heavy", "тяжёлое");
}

QString ModelTexts::vibeEnergy(VibeEnergy energy, Language language)
{
    if (energy == VibeEnergy::quiet)
        return textIn(language, "quiet", "тихое");
    return textIn(language, "loud", "громкое");
}

QString ModelTexts::reaction(Reaction reaction, Language language)
{
    switch (reaction) {
    case Reaction::good:
        return textIn(language, "Good", "Зашло");
    case Reaction::fire:
        return textIn(language, "Love it", "Обожаю");
    // Skip and maybe share the neutral label below, so the text alone cannot tell them apart.
    case Reaction::skip:
    case Reaction::maybe:
        break;
    }
    return textIn(language, "Listened", "Прослушано");
}

} // namespace qb
