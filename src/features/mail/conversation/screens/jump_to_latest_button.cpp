/*
 * Drives one number between 0 and 1 that sets both the opacity and the scale of a round chevron
 * button. setShown switches the flag and the input state at once, then starts the fade; its ticks
 * go through step, and the widget is hidden only when a fade out has run to its end. The theme
 * link recolours the chevron, and the localisation link renames the tap area.
 */
#include "features/mail/conversation/screens/jump_to_latest_button.h"

#include "core/widgets/tappable_area.h"
#include "core/widgets/vibe/accessibility_hidden.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/lucide_glyphs.h"
#include "features/mail/conversation/screens/outlined_pill.h"
#include "features/mail/mail_texts.h"
#include "toolkit/content_effect.h"

#include <QHBoxLayout>

namespace qb {

namespace {

constexpr char32_t kChevronGlyph = LucideGlyph::chevronDown;
constexpr int kChevronSize = 20;
constexpr int kJumpFadeMs = 200;
constexpr qreal kHiddenScale = 0.8;

} // namespace

JumpToLatestButton::JumpToLatestButton(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _chevron(new KitIcon(kChevronGlyph, kChevronSize)), _effect(new ContentEffect(this)),
      _theme(this, &ThemeScope::themeChanged,
             [this](ThemeScope& scope) {
                 const ColorScheme& scheme = scope.theme()->colorScheme;
                 _chevron->setColor(scheme.onSurfaceVariant.value_or(scheme.onSurface));
             }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope& scope) {
          area()->setAccessibleName(MailTexts::toLatestLetter(scope.localizations().language()));
      })
{
    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(_chevron, 0, Qt::AlignCenter);
    // The tap area carries the accessible name, so the glyph would only be a second, nameless
    // entry.
    hideFromAccessibility(_chevron);
    _pill = new OutlinedPill(body, std::move(onTap), this);
    _pill->setGeometry(0, 0, side, side);
    setFixedSize(side, side);
    setGraphicsEffect(_effect);

    _fade.setDuration(kJumpFadeMs);
    _fade.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { step(value.toReal()); });
    // The flag is read when the fade ends, so a finished fade in leaves the button visible.
    connect(&_fade, &QAbstractAnimation::finished, this, [this] {
        if (!_shown)
            hide();
    });
    // Starts in the same state a finished fade out leaves, which matches _shown being false: the
    // first setShown(true) then fades in from opacity 0.
    step(0);
    hide();
    area()->setEnabled(false);
}

TappableArea* JumpToLatestButton::area() const
{
    return _pill->area();
}

void JumpToLatestButton::setShown(bool shown)
{
    if (shown == _shown)
        return;
    _shown = shown;
    // No tap, key or focus from the first frame of the fade out.
    area()->setEnabled(shown);
    setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    if (shown)
        show();
    _fade.stop();
    // step stores its value as the opacity, so the opacity doubles as the fade's position. Hiding
    // at 0.4 during a fade in runs from 0.4 to 0, without a jump to full strength first.
    _fade.setStartValue(_effect->opacity());
    _fade.setEndValue(shown ? 1.0 : 0.0);
    _fade.start();
}

void JumpToLatestButton::step(qreal value)
{
    // At value 0.5 the scale is 0.8 + 0.2 * 0.5 = 0.9, taken about the button's centre at (20,
    // 20).
    const qreal scale = kHiddenScale + (1 - kHiddenScale) * value;
    _effect->setScale(scale, scale, QPointF(side / 2.0, side / 2.0));
    _effect->setOpacity(value);
}

} // namespace qb
