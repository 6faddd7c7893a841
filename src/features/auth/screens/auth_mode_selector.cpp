#include "features/auth/screens/auth_mode_selector.h"

#include "core/app/theme/app_text_emphasis.h"
#include "core/app/theme/app_text_tones.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/pill/ink_pill_selector.h"
#include "core/widgets/pill/ink_pill_slot_box.h"
#include "core/widgets/text_label.h"
#include "features/auth/auth_texts.h"
#include "toolkit/rounded_superellipse.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace qb {

namespace {

constexpr qreal kOutlineRadius = 24;

QString slotLabel(int index, Language language)
{
    return index == 0 ? AuthTexts::signInMode(language) : AuthTexts::signUpMode(language);
}

} // namespace

AuthModeSelector::AuthModeSelector(std::function<void(int)> onSelect, QWidget* parent)
    : QWidget(parent), _onSelect(std::move(onSelect)), _pill(new InkPillSelector({}, this)),
      _theme(this, &ThemeScope::themeSettled, [this](ThemeScope&) { configure(); })
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The slots exist from the start, so they take their place in the tab order before the fields the
    // form makes next; the theme's arrival restyles them in that place.
    configure();
}

void AuthModeSelector::setSelected(int index, Language language)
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

QWidget* AuthModeSelector::slotButton(int index) const
{
    return _pill->slotBox(index);
}

void AuthModeSelector::styleSlot(QLabel* label, int slot, bool active)
{
    label->setText(slotLabel(slot, _language));
    if (!_theme.get())
        return;
    const TextStyle& base = AppThemeContext::textTheme(this).labelLarge;
    applyTextStyle(label, active ? AppTextEmphasis::emphasized(base) : AppThemeContext::textMuted(this).labelLarge);
}

void AuthModeSelector::relabel()
{
    for (int slot = 0; slot < 2; ++slot) {
        if (InkPillSlotBox* box = _pill->slotBox(slot))
            styleSlot(static_cast<QLabel*>(box->content()), slot, slot == _selected);
    }
}

void AuthModeSelector::configure()
{
    InkPillSelector::Config config;
    config.slots = QList<InkPillSlot>(2, InkPillSlot{1.0, 1});
    config.selected = _selected;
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
    if (_theme.get()) {
        const AppTheme& theme = ThemeScope::of(this);
        config.accent = theme.colorScheme.surface;
        config.wash = theme.colorScheme.primary;
        setFixedHeight(int(AppThemeContext::tapZone(this)));
    }
    _pill->setConfig(std::move(config));
    update();
}

QSize AuthModeSelector::sizeHint() const
{
    return {_pill->sizeHint().width(), _theme.get() ? int(AppThemeContext::tapZone(this)) : 0};
}

void AuthModeSelector::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Disabled, the pill takes no pointer at all.
    if (event->type() == QEvent::EnabledChange)
        _pill->setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
}

void AuthModeSelector::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ThemeScope::of(this).colorScheme.outlineVariant, 1));
    painter.drawPath(roundedSuperellipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kOutlineRadius));
}

void AuthModeSelector::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _pill->setGeometry(rect());
}

} // namespace qb
