/*
 * Fills a pressable row with a profile's avatar, name and username, and eases a glow under the
 * avatar. apply refreshes the texts on each call but rebuilds avatar and light just when the
 * initial or the image address changes. setLit runs the glow animation on hover changes, and _lit
 * lets a light built in the meantime start at the right opacity.
 */
#include "features/profile/screens/identity_tile.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/music_card/art_light.h"
#include "core/widgets/music_card/person_display.h"
#include "core/widgets/music_card/user_avatar.h"
#include "desktop_kit/kit_theme_scope.h"
#include "features/profile/profile_texts.h"
#include "features/profile/screens/titled_value.h"
#include "toolkit/timed_animation.h"

#include <QEasingCurve>

namespace qb {

namespace {

constexpr int kGlowMs = 300;

} // namespace

IdentityTile::IdentityTile(std::function<void()> onPress, QWidget* parent)
    : SettingsDoor({.onPress = std::move(onPress), .onHoverChange = [this](bool lit) { setLit(lit); }}, parent),
      _glow(new TimedAnimation(this))
{
    _glow->setDuration(kGlowMs);
    connect(_glow, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // There is no light without an image, so the animation may run with nothing to change.
        if (_light)
            _light->setOpacity(value.toDouble());
    });
    titled()->title()->setStyle([this](const KitTheme&) { return AppThemeContext::textTheme(this).titleLarge; });
}

void IdentityTile::apply(const std::optional<UserProfile>& profile, Language language)
{
    const QString name = profile ? profile->name : ProfileTexts::yourName(language);
    setTitle(name);
    const QString username = profile ? profile->username : QString();
    // "ada" becomes "@ada"; an empty username leaves no subtitle, not a lone at sign.
    setSubtitle(username.isEmpty() ? std::nullopt : std::optional(u'@' + username));
    const QString initial = PersonDisplay::initialOf(name);
    std::optional<QString> url = profile ? profile->avatarUrl : std::nullopt;
    // An empty address counts as none, so no light is requested for it and it compares equal to a
    // missing one.
    if (url && url->isEmpty())
        url.reset();
    // _shaped forces the first build: an empty initial with no address would otherwise match the
    // fields' starting values and leave the row without an avatar.
    if (_shaped && initial == _initial && url == _avatarUrl)
        return;
    _shaped = true;
    _initial = initial;
    _avatarUrl = url;
    _avatar = new UserAvatar(initial, UserAvatarSize::row, {.imageUrl = url, .ring = true});
    _light = url ? ArtLight::art(*url) : nullptr;
    if (_light) {
        _light->setOpacity(_lit ? litOpacity : restOpacity);
        // The glow lights the tile's own card, not the page around it.
        _light->keepInside(this, [this](const QRectF& card) {
            const KitTheme* theme = KitThemeScope::maybeOf(this);
            const RoundedBorder shape = theme ? theme->tileGroupStyle.decoration.shape : RoundedBorder{};
            // Inset by the border's width on each side: a card 100 wide with a border of 1 lights
            // a shape 98 wide, leaving the border unlit.
            const qreal border = shape.side ? shape.side->width : 0;
            return shape.path(card.adjusted(border, border, -border, -border));
        });
    }
    setPrefix(_light ? ArtLight::under(_avatar, _light) : _avatar.data());
}

void IdentityTile::setLit(bool lit)
{
    if (lit == _lit)
        return;
    _lit = lit;
    _glow->stop();
    _glow->setEasingCurve(lit ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    // Starts from the opacity now shown, so a hover that ends halfway at 0.6 fades from 0.6 to
    // 0.35 without a jump.
    _glow->setStartValue(_light ? _light->opacity() : (lit ? restOpacity : litOpacity));
    _glow->setEndValue(lit ? litOpacity : restOpacity);
    _glow->start();
}

} // namespace qb
