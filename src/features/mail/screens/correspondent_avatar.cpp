/*
 * Shows a correspondent's avatar inside a page hero, with a badge on top for the fresh mark. A row
 * is first reduced to a look, which holds just what the picture depends on. An update compares
 * looks: an equal one only changes the badge, a different one rebuilds the badge, hero and avatar
 * together. The same look also yields separate heroes in other sizes, with a matching tag.
 */
#include "features/mail/screens/correspondent_avatar.h"

#include "core/widgets/music_card/person_display.h"
#include "core/widgets/music_card/user_avatar.h"
#include "desktop_kit/lucide_glyphs.h"
#include "features/mail/conversation/screens/conversation_hero_tag.h"
#include "features/mail/screens/fresh_dot_badge.h"
#include "toolkit/navigation/page_hero.h"

namespace qb {

namespace {

constexpr char32_t kSelfGlyph = LucideGlyph::bookmark;

} // namespace

CorrespondentAvatar::CorrespondentAvatar(const Correspondent& correspondent, bool fresh, QWidget* parent)
    : QWidget(parent), _look(lookOf(correspondent))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    build(_look, fresh);
}

CorrespondentAvatar::Look CorrespondentAvatar::lookOf(const Correspondent& correspondent)
{
    // The own row shows the glyph, so its initials stay empty and its picture address is ignored.
    if (correspondent.isSelf)
        return {conversationHeroTag(correspondent.id), QString(), std::nullopt, true};
    std::optional<QString> url = correspondent.avatarUrl;
    // An empty address counts as no picture, so a change between empty and absent causes no
    // rebuild.
    if (url && url->isEmpty())
        url.reset();
    return {conversationHeroTag(correspondent.id), PersonDisplay::initialOf(correspondent.displayName()), url, false};
}

void CorrespondentAvatar::set(const Correspondent& correspondent, bool fresh)
{
    const Look look = lookOf(correspondent);
    if (look == _look) {
        _badge->setFresh(fresh);
        return;
    }
    // Stored here because building does not store it; otherwise the next update would compare with
    // the old look.
    _look = look;
    delete _badge;
    build(look, fresh);
}

PageHero* CorrespondentAvatar::heroOf(const Correspondent& correspondent, UserAvatarSize size)
{
    return heroFor(lookOf(correspondent), size);
}

PageHero* CorrespondentAvatar::heroFor(const Look& look, UserAvatarSize size)
{
    UserAvatarOptions options{.imageUrl = look.imageUrl};
    if (look.self)
        options.icon = kSelfGlyph;
    return new PageHero(look.tag, new UserAvatar(look.initials, size, options));
}

void CorrespondentAvatar::build(const Look& look, bool fresh)
{
    _hero = heroFor(look, UserAvatarSize::row);
    // The cast holds because the hero is always made around a user avatar.
    _avatar = static_cast<UserAvatar*>(_hero->child());
    _badge = new FreshDotBadge(fresh, _hero, this);
    // A rebuild need not resize this widget, so the new badge is sized here rather than left to
    // the resize event.
    _badge->setGeometry(rect());
    // A child added to a widget already on screen stays hidden until it is shown.
    _badge->show();
    updateGeometry();
}

// With the fixed size policy this is the size a layout gives; the constructor builds the badge
// first, so it exists by then.
QSize CorrespondentAvatar::sizeHint() const
{
    return _badge->sizeHint();
}

void CorrespondentAvatar::resizeEvent(QResizeEvent*)
{
    _badge->setGeometry(rect());
}

} // namespace qb
