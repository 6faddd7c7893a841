#pragma once

#include "features/mail/models/correspondent.h"

namespace qb {

class UserAvatar;

// The compact avatars of the recipients sheet: a circle holding a glyph (the You and New person rows),
// outlined or filled, and a friend's initial under the picture when there is one; neither has a ring.
struct RecipientAvatars {
    static UserAvatar* circleGlyph(char32_t icon, bool outlined);
    static UserAvatar* correspondent(const Correspondent& person);
};

} // namespace qb
