/*
 * Makes compact avatars either from a glyph, with no initial, or from a person's initial and
 * picture.
 */
#include "features/composer/screens/recipient_avatars.h"

#include "core/widgets/music_card/person_display.h"
#include "core/widgets/music_card/user_avatar.h"

namespace qb {

UserAvatar* RecipientAvatars::circleGlyph(char32_t icon, bool outlined)
{
    return new UserAvatar(QString(), UserAvatarSize::compact, {.icon = icon, .iconOutline = outlined});
}

UserAvatar* RecipientAvatars::correspondent(const Correspondent& person)
{
    std::optional<QString> url = person.avatarUrl;
    // An empty URL counts as no picture, so the avatar gets the initial alone.
    if (url && url->isEmpty())
        url.reset();
    return new UserAvatar(PersonDisplay::initialOf(person.displayName()), UserAvatarSize::compact, {.imageUrl = url});
}

} // namespace qb
