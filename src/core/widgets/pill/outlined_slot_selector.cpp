/*
 * Draws an outlined row of equal text slots and leaves pill movement and input to a child selector
 * that fills it. State flows one way: the selector reports a pick, this widget forwards it to the
 * owner, and the selection changes only when the owner calls `setSelected`. Each selection or
 * theme change hands the selector a whole new configuration, while a change of language alone
 * rewrites the labels already there.
 */
#include "core/widgets/pill/outlined_slot_selector.h"

#include "core/app/theme/app_text_emphasis.h"
#include "core/app/theme/app_text_tones.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/pill/ink_pill_selector.h"
#include "core/widgets/pill/ink_pill_slot_box.h"
#include "core/widgets/text_label.h"
#include "toolkit/rounded_superellipse.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace qb {

namespace {

constexpr qreal kOutlineRadius = 24;

} // namespace

OutlinedSlotSelector::OutlinedSlotSelector(int slots, Label label, std::function<void(int)> onSelect, QWidget* parent)
    : QWidget(parent), _slots(slots), _label(std::move(label)), _onSelect(std::move(onSelect)),
      _pill(new InkPillSelector({}, this)),
      _theme(this, &ThemeScope::themeSettled, [this](ThemeScope&) { configure(); })
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The slots exist from the start, so they take their place in the tab order before what the owner
    // makes next; the theme's arrival restyles them in that place.
    configure();
}

// Both members are stored before either branch, because `styleSlot` reads the language from the
// member and `configure` reads the selection. When both change, the new configuration covers the
// language too. The owner's callback is not called from here.
void OutlinedSlotSelector::setSelected(int index, Language language)
{
    const bool moved = index != _selected;
    const bool relabelled = language != _language;
    _selected = index;
    _language = language;
    if (moved)
        configure();
    else if (relabelled)
        relabel();
}

QWidget* OutlinedSlotSelector::slotButton(int index) const
{
    return _pill->slotBox(index);
}

void OutlinedSlotSelector::styleSlot(QLabel* label, int slot, bool active)
{
    // The text is set even without a theme, so labels are readable from the start; the font styles
    // follow when the theme settles and `configure` runs again.
    label->setText(_label(slot, _language));
    if (!_theme.get())
        return;
    const TextStyle& base = AppThemeContext::textTheme(this).labelLarge;
    applyTextStyle(label, active ? AppTextEmphasis::emphasized(base) : AppThemeContext::textMuted(this).labelLarge);
}

void OutlinedSlotSelector::relabel()
{
    for (int slot = 0; slot < _slots; ++slot) {
        // A slot without a box is skipped. The cast holds because the slot builder in `configure`
        // returns nothing but QLabels; another kind of view there would break it.
        if (InkPillSlotBox* box = _pill->slotBox(slot))
            styleSlot(static_cast<QLabel*>(box->content()), slot, slot == _selected);
    }
}

void OutlinedSlotSelector::configure()
{
    InkPillSelector::Config config;
    // One target per slot makes target and slot numbers equal: three slots give targets 0, 1 and
    // 2. That is why `onChanged` can pass its argument on as a slot.
    config.slots = QList<InkPillSlot>(_slots, InkPillSlot{1.0, 1});
    config.selected = _selected;
    // The enabled check also stops picks that don't come from the pointer, which the mouse
    // attribute set in `changeEvent` can't block. `_onSelect` is called unchecked, so the owner
    // must supply one.
    config.onChanged = [this](int slot) {
        if (isEnabled())
            _onSelect(slot);
    };
    config.slotBuilder = [this](int slot, bool active, std::optional<int>) -> QWidget* {
        QLabel* label = plainTextLabel(nullptr);
        label->setAlignment(Qt::AlignCenter);
        styleSlot(label, slot, active);
        return label;
    };
    config.gap = 0;
    config.inset = 4;
    config.haptics = true;
    config.lift = InkPillLift::contained;
    // Before a theme is present the configuration carries no colours and the height is left alone;
    // the theme callback runs this method again to fill both in.
    if (_theme.get()) {
        const AppTheme& theme = ThemeScope::of(this);
        config.accent = theme.colorScheme.surface;
        config.wash = theme.colorScheme.primary;
        setFixedHeight(int(AppThemeContext::tapZone(this)));
    }
    _pill->setConfig(std::move(config));
    update();
}

QSize OutlinedSlotSelector::sizeHint() const
{
    return {_pill->sizeHint().width(), _theme.get() ? int(AppThemeContext::tapZone(this)) : 0};
}

void OutlinedSlotSelector::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Disabled, the pill takes no pointer at all.
    if (event->type() == QEvent::EnabledChange)
        _pill->setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
}

void OutlinedSlotSelector::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ThemeScope::of(this).colorScheme.outlineVariant, 1));
    // A pen one unit wide straddles its path, so the half-unit inset keeps the stroke inside the
    // widget: at width 200 the path runs from 0.5 to 199.5 and the stroke from 0 to 200.
    painter.drawPath(roundedSuperellipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kOutlineRadius));
}

void OutlinedSlotSelector::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout manages the pill, so it gets its size here. As a child it paints over the outline.
    _pill->setGeometry(rect());
}

} // namespace qb
