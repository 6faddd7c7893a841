/*
 * Draws one pill that holds two sides in its middle, the correspondent's identity and the way out
 * of a chain, and cross-fades between them. A single number, _mix, runs from 0 (identity) to 1
 * (chain) and drives both opacities, the visibility of each side and the size the pill asks for.
 * setChainMode moves input to the new side at once through applyInput, then lets the animation
 * call step until the picture has caught up. Size changes are announced by sizeHintChanged,
 * because the capsule does not resize itself: the owner places it again from sizeHint.
 */
#include "features/mail/conversation/screens/context_capsule.h"

#include "core/app/theme/app_shapes.h"
#include "core/app/theme/app_text_emphasis.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/context_actions/context_actions_region.h"
#include "core/widgets/tappable_area.h"
#include "core/widgets/vibe/accessibility_hidden.h"
#include "desktop_kit/focus_outline.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_pressable.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_theme_scope.h"
#include "desktop_kit/lucide_glyphs.h"
#include "features/mail/conversation/screens/outlined_pill.h"
#include "features/mail/mail_texts.h"
#include "features/mail/scope/mail_scope.h"
#include "features/mail/screens/correspondent_actions.h"
#include "features/mail/screens/correspondent_avatar.h"
#include "toolkit/content_effect.h"
#include "toolkit/navigation/page_hero.h"

#include <QHBoxLayout>
#include <QPainter>

namespace qb {

namespace {

constexpr char32_t kChainGlyph = LucideGlyph::link;
constexpr int kCapsuleGlyphSize = 16;
constexpr int kCapsuleSwitchMs = 200;
constexpr qreal kCapsuleRound = 9999;

// Interpolates width and height separately and rounds each to a whole pixel: a width going from
// 100 to 60 is 90 at t = 0.25.
QSize lerp(QSize from, QSize to, qreal t)
{
    return {int(std::lround(from.width() + (to.width() - from.width()) * t)),
            int(std::lround(from.height() + (to.height() - from.height()) * t))};
}

} // namespace

// The person's side of the capsule. The pointer reaches the actions by a secondary click or a long press;
// the keyboard reaches the capsule by Tab, as a menu button whose Enter or Space opens them.
class ContextCapsule::Identity : public KitPressable {
public:
    explicit Identity(KitText* name) : KitPressable(nullptr, {.pointer = false}), _name(name)
    {
        unsetCursor();
        // Tab focus only, so a click on the name does not leave the capsule focused.
        setFocusPolicy(Qt::TabFocus);
    }

    // Switches the actions for the keyboard and for assistive tools; applyInput switches the
    // region's pointer side next to it.
    void setOffersActions(bool offers)
    {
        _offers = offers;
        setFocusPolicy(offers ? Qt::TabFocus : Qt::NoFocus);
        // Changing the focus policy does not take away focus already held, so it is given up by
        // hand; otherwise the keys would still go to a capsule with nothing to open.
        if (!offers && hasFocus())
            clearFocus();
    }

    QAccessible::Role accessibleRole() const override
    {
        return _offers ? QAccessible::ButtonMenu : QAccessible::StaticText;
    }
    QString accessibleText() const override { return _name->text(); }
    bool accessiblePress() override { return _offers && KitPressable::accessiblePress(); }
    // Checks _offers like accessiblePress does, so an activation does nothing while there are no
    // actions.
    void activate() override
    {
        if (_offers)
            KitPressable::activate();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The theme is looked up only when the ring is due. The pill's surface is not drawn here
        // but by ContextCapsule::paintEvent beneath.
        const KitTheme* kit = showsFocusRing() ? KitThemeScope::maybeOf(this) : nullptr;
        if (!kit)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        FocusOutline::paint(painter, rect(), AppShapes::of(kCapsuleRound), *kit);
    }

private:
    KitText* _name;
    bool _offers = true;
};

// The text callback uses _chainArea, which only the body creates, so neither it nor anything else
// that reaches the two sides may run before the body has built them.
ContextCapsule::ContextCapsule(Correspondent correspondent, std::function<void()> onExitChain,
                               std::function<void()> onSendTrack, QWidget* parent)
    : QWidget(parent), _correspondent(std::move(correspondent)), _onSendTrack(std::move(onSendTrack)),
      _hero(CorrespondentAvatar::heroOf(_correspondent, UserAvatarSize::inline_)),
      _name(new KitText(
          {}, [this](const KitTheme&) { return AppTextEmphasis::strong(AppThemeContext::textTheme(this).bodySmall); })),
      _identity(new Identity(_name)), _link(new KitIcon(kChainGlyph, kCapsuleGlyphSize)),
      _close(new KitIcon(LucideGlyph::x, kCapsuleGlyphSize)),
      _chainLabel(new KitText(
          {},
          [this](const KitTheme&) { return AppTextEmphasis::emphasized(AppThemeContext::textTheme(this).bodySmall); })),
      _identityFade(new ContentEffect), _chainFade(new ContentEffect),
      _theme(this, &ThemeScope::themeChanged,
             [this](ThemeScope& scope) {
                 const ColorScheme& scheme = scope.theme()->colorScheme;
                 // The muted colour is optional in a scheme; without one the icons take the plain
                 // text colour.
                 const QColor muted = scheme.onSurfaceVariant.value_or(scheme.onSurface);
                 _link->setColor(muted);
                 _close->setColor(muted);
                 update();
             }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope& scope) {
          const Language language = scope.localizations().language();
          _name->setText(shownName(language));
          _chainLabel->setText(MailTexts::chain(language));
          _chainArea->setAccessibleName(MailTexts::chain(language));
          // A new language changes the width of the texts, so the owner has to place the capsule
          // again.
          Q_EMIT sizeHintChanged();
      })
{
    auto* identityRow = new QHBoxLayout(_identity);
    identityRow->setContentsMargins(8, 4, 8, 4);
    identityRow->setSpacing(8);
    identityRow->addWidget(_hero, 0, Qt::AlignVCenter);
    identityRow->addWidget(_name, 1, Qt::AlignVCenter);
    // The actions come from a callback and not a ready list, so the mail scope is looked up when
    // the region asks; during construction the capsule may not be under one yet.
    _region = new ContextActionsRegion(
        _identity,
        [this] { return correspondentActions(this, maybeScopeOf<MailScope>(this), _correspondent, _onSendTrack); },
        _correspondent.displayName(), !_correspondent.isSelf, this);
    _region->setGraphicsEffect(_identityFade);
    // A key press has no pointer position, so the menu opens below the identity.
    _identity->setOnPressed([this] { _region->openMenuBelow(_identity); });

    auto* chainBody = new QWidget;
    auto* chainRow = new QHBoxLayout(chainBody);
    chainRow->setContentsMargins(12, 8, 12, 8);
    chainRow->setSpacing(8);
    chainRow->addWidget(_link, 0, Qt::AlignVCenter);
    chainRow->addWidget(_chainLabel, 0, Qt::AlignVCenter);
    chainRow->addWidget(_close, 0, Qt::AlignVCenter);
    // Both icons are decoration: the area's accessible name already carries the chain text.
    hideFromAccessibility(_link);
    hideFromAccessibility(_close);
    _chainArea = new TappableArea(std::move(onExitChain), chainBody, kCapsuleRound, std::nullopt, false, this);
    _chainArea->setGraphicsEffect(_chainFade);

    _switch.setDuration(kCapsuleSwitchMs);
    _switch.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_switch, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { step(value.toReal()); });
    // Sets the opening picture by the same path the animation takes. Since step also lays out both
    // sides, _region and _chainArea must exist by now.
    step(0);
    applyInput();
}

QWidget* ContextCapsule::identity() const
{
    return _identity;
}

QString ContextCapsule::shownName(Language language) const
{
    return _correspondent.isSelf ? MailTexts::self(language) : _correspondent.displayName();
}

// Ignores a repeat of the current mode: ConversationUI::apply calls this on each of its runs, and
// the fade would otherwise start over.
void ContextCapsule::setChainMode(bool chainMode)
{
    if (chainMode == _chainMode)
        return;
    _chainMode = chainMode;
    applyInput();
    _switch.stop();
    // Starts from the mix reached so far, so a reversal at 0.4 runs from 0.4 back to 0 without a
    // jump.
    _switch.setStartValue(_mix);
    _switch.setEndValue(chainMode ? 1.0 : 0.0);
    _switch.start();
}

// Decides who takes input from the mode and the kind of thread, without waiting for the fade. With
// another person the identity is active until a chain is shown; in the own thread it stays
// inactive in both modes.
void ContextCapsule::applyInput()
{
    _region->setActionsEnabled(!_chainMode && !_correspondent.isSelf);
    _identity->setOffersActions(!_chainMode && !_correspondent.isSelf);
    // The own thread's capsule only names it: nothing to press until a chain is shown.
    setAttribute(Qt::WA_TransparentForMouseEvents, _correspondent.isSelf && !_chainMode);
    _chainArea->setEnabled(_chainMode);
}

// Applies one moment of the cross-fade. At 0 only the identity is visible, at 1 only the chain
// area, and in between both are.
void ContextCapsule::step(qreal mix)
{
    _mix = mix;
    _identityFade->setOpacity(1 - mix);
    _chainFade->setOpacity(mix);
    // The faded-out side leaves the focus chain and the accessibility tree.
    _region->setVisible(mix < 1);
    _chainArea->setVisible(mix > 0);
    Q_EMIT sizeHintChanged();
    // Qt sends a resize event only when the size really changes, so the sides are centred by hand
    // as well. Null will do, as the handler does not read its argument.
    resizeEvent(nullptr);
    update();
}

// Follows the fade between the two sides' own sizes: 150 and 90 wide at a mix of 0.5 ask for 120.
// Only the width is capped.
QSize ContextCapsule::sizeHint() const
{
    const QSize size = lerp(_identity->sizeHint(), _chainArea->sizeHint(), _mix);
    return {std::min(size.width(), maxWidth), size.height()};
}

void ContextCapsule::resizeEvent(QResizeEvent*)
{
    // Gives a side its own width, cut to the capsule's, and equal room around it: 90 in a capsule
    // of 120 starts at 15. A side taller than the capsule overhangs equally above and below.
    const auto centred = [this](QWidget* child) {
        const QSize size(std::min(child->sizeHint().width(), width()), child->sizeHint().height());
        child->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
    };
    centred(_region);
    centred(_chainArea);
}

void ContextCapsule::paintEvent(QPaintEvent*)
{
    const ThemeScope* theme = _theme.get();
    if (!theme)
        return;
    QPainter painter(this);
    OutlinedPill::paintSurface(painter, rect(), theme->theme()->colorScheme);
}

} // namespace qb
