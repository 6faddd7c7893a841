/*
 * Supplies the English and Russian wording for accepting, creating, listing and revoking invites.
 * The methods that take a language hand their wordings to textIn, English first and Russian
 * second, so swapping two arguments would show the wrong language. Nothing is stored between
 * calls: a widget that stays open while the language changes has to ask again, as InviteAcceptCard
 * does in its refresh. Two methods build their text from numbers instead of returning a fixed
 * phrase.
 */
#include "features/invites/invites_texts.h"

#include "core/data/models/language_text.h"

namespace qb {

// Title of the dialog InviteLinkHandler opens for a link; acceptMessage is its body, accept and
// notNow its two answers.
QString InvitesTexts::acceptQuestion(Language language)
{
    return textIn(language, "Accept the invite?", "Принять приглашение?");
}

QString InvitesTexts::acceptMessage(Language language)
{
    return textIn(language, "You'll become friends with the person who sent this link.",
                  "Ты станешь другом человека, который прислал эту ссылку.");
}

QString InvitesTexts::accept(Language language)
{
    return textIn(language, "Accept", "Принять");
}

// InviteLinkHandler goes on to accept only when the answer is true, so choosing this drops the
// link it asked about.
QString InvitesTexts::notNow(Language language)
{
    return textIn(language, "Not now", "Не сейчас");
}

// Shown as a toast both after a link was opened and after one was pasted from the clipboard.
QString InvitesTexts::accepted(Language language)
{
    return textIn(language, "Invite accepted", "Приглашение принято");
}

QString InvitesTexts::acceptFailed(Language language)
{
    return textIn(language, "Failed to accept the invite", "Не удалось принять приглашение");
}

QString InvitesTexts::invites(Language language)
{
    return textIn(language, "Invites", "Приглашения");
}

QString InvitesTexts::inviteAFriend(Language language)
{
    return textIn(language, "Invite a friend", "Позвать друга");
}

QString InvitesTexts::iWasInvited(Language language)
{
    return textIn(language, "I was invited", "Меня позвали");
}

QString InvitesTexts::howManyPeople(Language language)
{
    return textIn(language, "How many people can use this invite",
                  "Сколько людей могут воспользоваться этим приглашением");
}

QString InvitesTexts::createAndShare(Language language)
{
    return textIn(language, "Create and share", "Создать и поделиться");
}

QString InvitesTexts::createFailed(Language language)
{
    return textIn(language, "Failed to create the invite", "Не удалось создать приглашение");
}

QString InvitesTexts::acceptBody(Language language)
{
    return textIn(language, "Got an invite from a friend? Paste it from the clipboard and the conversation begins.",
                  "Друг прислал тебе приглашение? Вставь его из буфера - и вы в переписке.");
}

QString InvitesTexts::pasteFromClipboard(Language language)
{
    return textIn(language, "Paste from clipboard", "Вставить из буфера");
}

// InviteAcceptCard shows this when the clipboard text does not parse as an invite link, before any
// request is made.
QString InvitesTexts::noInviteInClipboard(Language language)
{
    return textIn(language, "No invite in the clipboard", "В буфере нет приглашения");
}

QString InvitesTexts::emptyList(Language language)
{
    return textIn(language, "Create an invite or paste one you received", "Создай приглашение или вставь чужое");
}

QString InvitesTexts::invite(Language language)
{
    return textIn(language, "Invite", "Приглашение");
}

QString InvitesTexts::carries(Language language)
{
    // Both wordings end in a space, so text appended directly stays apart from them; trimming it
    // would join the two.
    return textIn(language, "Carries ", "С треком ");
}

QString InvitesTexts::inviteCopied(Language language)
{
    return textIn(language, "Invite copied", "Приглашение скопировано");
}

QString InvitesTexts::acceptanceLimit(Language language)
{
    return textIn(language, "Acceptance limit", "Лимит принятий");
}

QString InvitesTexts::noLimit(Language language)
{
    return textIn(language, "No limit", "Без лимита");
}

QString InvitesTexts::share(Language language)
{
    return textIn(language, "Share", "Поделиться");
}

QString InvitesTexts::revoke(Language language)
{
    return textIn(language, "Revoke", "Отозвать");
}

QString InvitesTexts::revokeQuestion(Language language)
{
    return textIn(language, "Revoke invite?", "Отозвать приглашение?");
}

QString InvitesTexts::revokeMessage(Language language)
{
    return textIn(language, "The invite will stop working and no one will be able to join with it.",
                  "Приглашение перестанет работать, и по нему больше нельзя будет прийти.");
}

QString InvitesTexts::cancel(Language language)
{
    return textIn(language, "Cancel", "Отмена");
}

QString InvitesTexts::revokeFailed(Language language)
{
    return textIn(language, "Failed to revoke the invite", "Не удалось отозвать приглашение");
}

QString InvitesTexts::limitHint(Language language)
{
    // The same characters serve both languages. This is display text and checks no number.
    return textIn(language, "1-100", "1-100");
}

QString InvitesTexts::counted(const QString& title, qsizetype count)
{
    // Needs no language, since the title arrives already worded: "Invites" and 3 give "Invites ·
    // 3". QString::number adds no digit grouping, so 1000 stays "1000".
    return title + QStringLiteral(" · ") + QString::number(count);
}

QString InvitesTexts::limitedUsage(qint64 used, qint64 limit, Language language)
{
    // Both values go in through one arg call, which fills %1 and %2 in a single pass: 3 and 10
    // give "3 of 10 uses" or "3 из 10". The limit is a plain number, so an invite whose usageLimit
    // is empty has nothing to pass here.
    return textIn(language, "%1 of %2 uses", "%1 из %2").arg(QString::number(used), QString::number(limit));
}

} // namespace qb
