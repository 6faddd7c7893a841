/*
 * Turns a moderation rule into words in the reader's language and builds the placeholder for
 * removed content from them. The note and message variants differ only in their short form; both
 * go through removedText, which appends the rule when asked to.
 */
#include "core/widgets/sheets/moderation_texts.h"

#include "core/app/l10n/app_localizations.h"

namespace qb {
namespace {

bool isRussian(const AppLocalizations& localizations)
{
    // Russian is the only language told apart here; any other gets the English texts.
    return localizations.language() == Language::ru;
}

QString removedText(ModerationRule rule, const AppLocalizations& localizations, bool showRule, const QString& shortForm)
{
    // With the rule shown, a note removed for spam reads "Note removed: spam or advertising";
    // without it, just "Note removed".
    return showRule ? shortForm + QStringLiteral(": ") + moderationRuleText(rule, localizations) : shortForm;
}

} // namespace

QString moderationRuleText(ModerationRule rule, const AppLocalizations& localizations)
{
    const bool ru = isRussian(localizations);
    // There is no default, so a compiler that checks enum switches can point out a newly added
    // rule that has no text here.
    switch (rule) {
    case ModerationRule::harassment:
        return ru ? QStringLiteral("оскорбления или травля") : QStringLiteral("harassment or bullying");
    case ModerationRule::harmfulContent:
        return ru ? QStringLiteral("разжигание ненависти или опасный контент")
                  : QStringLiteral("hateful or harmful content");
    case ModerationRule::impersonation:
        return ru ? QStringLiteral("выдача себя за другого") : QStringLiteral("impersonation");
    case ModerationRule::spam:
        return ru ? QStringLiteral("спам или реклама") : QStringLiteral("spam or advertising");
    case ModerationRule::infringement:
        return ru ? QStringLiteral("нарушение чужих прав") : QStringLiteral("infringing someone's rights");
    case ModerationRule::interference:
        return ru ? QStringLiteral("вмешательство в работу сервиса") : QStringLiteral("interfering with the service");
    }
    // Reaching this is undefined behaviour, so a rule must be one of the enumerators above before
    // it gets here; a number read from outside has to be checked first.
    Q_UNREACHABLE();
}

QString removedNoteText(ModerationRule rule, const AppLocalizations& localizations, bool showRule)
{
    return removedText(rule, localizations, showRule,
                       isRussian(localizations) ? QStringLiteral("Заметка убрана") : QStringLiteral("Note removed"));
}

QString removedMessageText(ModerationRule rule, const AppLocalizations& localizations, bool showRule)
{
    // The short form is a whole phrase per language, since the Russian ending agrees with the
    // noun: "убрана" for a note, "убрано" for a message.
    return removedText(rule, localizations, showRule,
                       isRussian(localizations) ? QStringLiteral("Сообщение убрано")
                                                : QStringLiteral("Message removed"));
}

} // namespace qb
