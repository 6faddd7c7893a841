/*
 * Supplies interface wording by choosing between an English and a Russian text, passed to textIn
 * in that order. Nothing is stored: the language comes with each call, so a caller has to ask
 * again after the language changes. Texts with a name, address or percentage are joined from
 * fragments around the argument, and the spaces inside those fragments are what separates the
 * words. Moderation and report texts map an enum value to its wording, and the removal texts build
 * on the moderation rule's wording.
 */
#include "core/widgets/widget_texts.h"

#include "core/data/models/language_text.h"

namespace qb {

QString WidgetTexts::back(Language language)
{
    return textIn(language, "Back", "Назад");
}

QString WidgetTexts::retry(Language language)
{
    return textIn(language, "Retry", "Повторить");
}

QString WidgetTexts::done(Language language)
{
    return textIn(language, "Done", "Готово");
}

QString WidgetTexts::cancel(Language language)
{
    return textIn(language, "Cancel", "Отмена");
}

QString WidgetTexts::edit(Language language)
{
    return textIn(language, "Edit", "Изменить");
}

QString WidgetTexts::send(Language language)
{
    return textIn(language, "Send", "Отправить");
}

QString WidgetTexts::errorBody(Language language)
{
    return textIn(language, "Try again. If it still does not work, you can come back later.",
                  "Попробуй ещё раз. Если не получится, можно вернуться позже.");
}

QString WidgetTexts::contentRejected(Language language)
{
    return textIn(language, "This didn't pass review. Try saying it differently.",
                  "Это не прошло проверку. Попробуй сказать иначе.");
}

QString WidgetTexts::scrollToTop(Language language)
{
    return textIn(language, "Scroll to top", "Наверх");
}

QString WidgetTexts::refreshTitle(std::optional<WaveformOutcome> outcome, Language language)
{
    if (!outcome)
        return textIn(language, "Updating", "Обновляем");
    // Whatever outcome is not success reads as a failure, so a value added to WaveformOutcome
    // would too until it gets its own branch.
    return *outcome == WaveformOutcome::success ? textIn(language, "Up to date", "Обновлено")
                                                : textIn(language, "Could not update", "Не удалось обновить");
}

QString WidgetTexts::refreshStillHere(Language language)
{
    return textIn(language, "Previously loaded content is still here.", "Уже загруженное осталось на месте.");
}

// The percentage is passed without a sign or unit, because the word follows it: "40" gives "Pane
// divider, left pane 40 percent". Both fragments need their inner space.
QString WidgetTexts::paneDivider(const QString& percent, Language language)
{
    return textIn(language, "Pane divider, left pane ", "Разделитель панелей, левая панель ") + percent +
           textIn(language, " percent", " процентов");
}

QString WidgetTexts::sidebarEdge(Language language)
{
    return textIn(language, "Sidebar edge", "Край боковой панели");
}

// Failure is decided first, then the kind. The wording has two forms only, so a kind other than
// album is called a track.
QString WidgetTexts::mediaTitle(MediaKind kind, bool failed, Language language)
{
    const bool album = kind == MediaKind::album;
    if (failed)
        return album ? textIn(language, "Album not recognized", "Альбом не распознан")
                     : textIn(language, "Track not recognized", "Трек не распознан");
    return album ? textIn(language, "Getting the album...", "Достаём альбом...")
                 : textIn(language, "Getting the track...", "Достаём трек...");
}

// Takes no kind, so the same line has to suit both an album and a track under mediaTitle.
QString WidgetTexts::mediaSubtitle(bool failed, Language language)
{
    if (failed)
        return textIn(language, "Open the link or try again", "Откройте ссылку или повторите");
    return textIn(language, "Metadata is on its way", "Метаданные едут");
}

QString WidgetTexts::couldNotOpen(MediaKind kind, Language language)
{
    // As in mediaTitle, everything but an album falls through to the track wording.
    if (kind == MediaKind::album)
        return textIn(language, "Could not open the album", "Не удалось открыть альбом");
    return textIn(language, "Could not open the track", "Не удалось открыть трек");
}

QString WidgetTexts::deletedAccount(Language language)
{
    return textIn(language, "Deleted account", "Удалённый аккаунт");
}

// The space is added here and not in the words, unlike the other joined texts, so neither word may
// gain a trailing one. The name is inserted as given, with no change of case ending in Russian.
QString WidgetTexts::sentBy(const QString& name, Language language)
{
    return textIn(language, "By", "От") + QLatin1Char(' ') + name;
}

// A complete phrase of its own, since the Russian pronoun has to be inflected and could not come
// from passing a name to sentBy.
QString WidgetTexts::sentByYou(Language language)
{
    return textIn(language, "By you", "От тебя");
}

QString WidgetTexts::notPlayed(Language language)
{
    return textIn(language, "Not played", "Не прослушано");
}

QString WidgetTexts::trending(Language language)
{
    return textIn(language, "Trending", "В тренде");
}

// Ends without a space, so a caller that appends a name has to add the separator itself.
QString WidgetTexts::openIn(Language language)
{
    return textIn(language, "Open in", "Открыть в");
}

QString WidgetTexts::servicesFailed(Language language)
{
    return textIn(language, "Couldn't load services", "Не удалось загрузить сервисы");
}

QString WidgetTexts::noServices(MediaKind kind, Language language)
{
    if (kind == MediaKind::album)
        return textIn(language, "This album has no services yet", "У альбома пока нет сервисов");
    return textIn(language, "This track has no services yet", "У трека пока нет сервисов");
}

QString WidgetTexts::primaryPlatform(Language language)
{
    return textIn(language, "primary", "основная");
}

QString WidgetTexts::messageHint(Language language)
{
    return textIn(language, "Add your thoughts...", "Добавь пару слов...");
}

// VibeWord measures this text along with the six vibe labels, so a longer translation can widen
// the picker's header.
QString WidgetTexts::noVibe(Language language)
{
    return textIn(language, "no vibe", "без вайба");
}

// The capitals are in the strings themselves, so a new translation has to be written in capitals
// as well.
QString WidgetTexts::vibeTitle(Language language)
{
    return textIn(language, "VIBE", "ВАЙБ");
}

QString WidgetTexts::quieter(Language language)
{
    return textIn(language, "quieter", "тише");
}

QString WidgetTexts::louder(Language language)
{
    return textIn(language, "louder", "громче");
}

// The colon and space belong to the fragment, so the name is appended bare: "Jazz" gives "Remove
// filter: Jazz".
QString WidgetTexts::removeFilter(const QString& name, Language language)
{
    return textIn(language, "Remove filter: ", "Убрать фильтр: ") + name;
}

QString WidgetTexts::chooseOption(Language language)
{
    return textIn(language, "Choose...", "Выбрать...");
}

QString WidgetTexts::descending(Language language)
{
    return textIn(language, "Descending", "По убыванию");
}

QString WidgetTexts::ascending(Language language)
{
    return textIn(language, "Ascending", "По возрастанию");
}

QString WidgetTexts::moderationRule(ModerationRule rule, Language language)
{
    // There is no default branch, so a compiler with switch warnings on can point out a rule that
    // lacks a wording. A value outside the enum reaches Q_UNREACHABLE, which is undefined
    // behaviour in a release build, so raw numbers must be checked before they are cast to
    // ModerationRule.
    switch (rule) {
    case ModerationRule::harassment:
        return textIn(language, "harassment or bullying", "оскорбления или травля");
    case ModerationRule::harmfulContent:
        return textIn(language, "hateful or harmful content", "разжигание ненависти или опасный контент");
    case ModerationRule::impersonation:
        return textIn(language, "impersonation", "выдача себя за другого");
    case ModerationRule::spam:
        return textIn(language, "spam or advertising", "спам или реклама");
    case ModerationRule::infringement:
        return textIn(language, "infringing someone's rights", "нарушение чужих прав");
    case ModerationRule::interference:
        return textIn(language, "interfering with the service", "вмешательство в работу сервиса");
    }
    Q_UNREACHABLE();
}

namespace {

// Shared by notes and messages so that both name a rule in the same way. For spam in English the
// note reads "Note removed: spam or advertising" when showRule is true and "Note removed" when it
// is false. The rule is ignored in the second case, and the decision who may see it stays with the
// caller.
QString removedText(const QString& shortForm, ModerationRule rule, Language language, bool showRule)
{
    return showRule ? shortForm + QStringLiteral(": ") + WidgetTexts::moderationRule(rule, language) : shortForm;
}

} // namespace

QString WidgetTexts::removedNote(ModerationRule rule, Language language, bool showRule)
{
    return removedText(textIn(language, "Note removed", "Заметка убрана"), rule, language, showRule);
}

QString WidgetTexts::removedMessage(ModerationRule rule, Language language, bool showRule)
{
    return removedText(textIn(language, "Message removed", "Сообщение убрано"), rule, language, showRule);
}

// The English puts the clause about a mistake after the address and the Russian puts it before, so
// the sentence is built from a part on each side of the address. A change to one language's order
// has to be made in both parts.
QString WidgetTexts::writeToSupport(const QString& email, Language language)
{
    return textIn(language, "Write to us at ", "Если это ошибка, напиши нам: ") + email +
           textIn(language, " if you think this is a mistake.", "");
}

// These stand alone as choices and so start with a capital, unlike the wording of moderationRule,
// which follows a colon. The two sets are separate, and a change to the spam wording in one does
// not reach the other. As there, a value outside the enum must not get this far.
QString WidgetTexts::reportReason(ReportReason reason, Language language)
{
    switch (reason) {
    case ReportReason::harassment:
        return textIn(language, "Harassment or abuse", "Оскорбление или травля");
    case ReportReason::spam:
        return textIn(language, "Spam or advertising", "Спам или реклама");
    case ReportReason::inappropriate:
        return textIn(language, "Inappropriate content", "Неприемлемый контент");
    case ReportReason::other:
        return textIn(language, "Something else", "Другое");
    }
    Q_UNREACHABLE();
}

QString WidgetTexts::reportLetter(Language language)
{
    return textIn(language, "Report this letter", "Пожаловаться на письмо");
}

// The trailing space in each fragment keeps the verb and the name apart; an empty name would leave
// it dangling.
QString WidgetTexts::reportPerson(const QString& name, Language language)
{
    return textIn(language, "Report ", "Пожаловаться на ") + name;
}

QString WidgetTexts::whatsWrong(Language language)
{
    return textIn(language, "What's wrong?", "Что не так?");
}

QString WidgetTexts::reportSent(Language language)
{
    return textIn(language, "Report sent", "Жалоба отправлена");
}

QString WidgetTexts::reportSentBody(Language language)
{
    return textIn(language, "We'll take a look and act if needed.", "Мы посмотрим и примем меры, если они нужны.");
}

QString WidgetTexts::reportFailed(Language language)
{
    return textIn(language, "Couldn't send the report", "Не удалось отправить жалобу");
}

QString WidgetTexts::block(Language language)
{
    return textIn(language, "Block", "Заблокировать");
}

QString WidgetTexts::blockPerson(const QString& name, Language language)
{
    return textIn(language, "Block ", "Заблокировать ") + name;
}

// Built on blockPerson so that the question and the action keep the same words: "Alex" gives
// "Block Alex" there and "Block Alex?" here.
QString WidgetTexts::blockQuestion(const QString& name, Language language)
{
    return blockPerson(name, language) + QLatin1Char('?');
}

// The name lands inside the first sentence, so the second fragment has to start with a space. The
// last sentence tells the reader where to undo the block, so its section name has to match the
// profile's own label in each language.
QString WidgetTexts::blockMessage(const QString& name, Language language)
{
    return textIn(language, "Music from ", "Музыка от ") + name +
           textIn(language,
                  " will stop arriving, and the conversation and their tracks will be hidden. You can undo this in "
                  "your profile, under Blocked.",
                  " больше не будет приходить, а переписка и присланные треки скроются. Вернуть всё можно в "
                  "профиле, в разделе \"Заблокированные\".");
}

} // namespace qb
