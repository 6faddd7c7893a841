/*
 * Chooses each refresh text from an English and Russian pair by a flag that callers can get from
 * russianAt().
 */
#include "core/widgets/scroll/refresh_texts.h"

#include "core/app/l10n/app_localizations_scope.h"

namespace qb {

namespace {

QString pick(bool ru, const char* english, const char* russian)
{
    // The literals hold Cyrillic, so they are decoded as UTF-8 explicitly.
    return QString::fromUtf8(ru ? russian : english);
}

} // namespace

bool RefreshTexts::russianAt(const QWidget* from)
{
    // Outside any localisation scope the answer is false, which selects English.
    const auto* scope = maybeScopeOf<AppLocalizationsScope>(from);
    return scope && scope->localizations().language() == Language::ru;
}

QString RefreshTexts::title(std::optional<WaveformOutcome> outcome, bool russian)
{
    // No outcome means the refresh is still running.
    if (!outcome)
        return pick(russian, "Updating", "Обновляем");
    return *outcome == WaveformOutcome::success ? pick(russian, "Up to date", "Обновлено")
                                                : pick(russian, "Could not update", "Не удалось обновить");
}

QString RefreshTexts::stillHere(bool russian)
{
    return pick(russian, "Previously loaded content is still here.", "Уже загруженное осталось на месте.");
}

QString RefreshTexts::retry(bool russian)
{
    return pick(russian, "Retry", "Повторить");
}

} // namespace qb
