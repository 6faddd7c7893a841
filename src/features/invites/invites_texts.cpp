#include "features/invites/invites_texts.h"

#include "core/data/models/language_text.h"

namespace qb {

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

QString InvitesTexts::notNow(Language language)
{
    return textIn(language, "Not now", "Не сейчас");
}

QString InvitesTexts::accepted(Language language)
{
    return textIn(language, "Invite accepted", "Приглашение принято");
}

QString InvitesTexts::acceptFailed(Language language)
{
    return textIn(language, "Failed to accept the invite", "Не удалось принять приглашение");
}

} // namespace qb
