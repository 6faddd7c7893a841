#include "features/auth/screens/auth_mode_selector.h"

#include "core/app/theme/app_text_emphasis.h"
#include "core/app/theme/app_text_tones.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/pill/ink_pill_selector.h"
#include "core/widgets/pill/ink_pill_slot_box.h"
#include "core/widgets/tappable_area.h"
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
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { rebuild(); })
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void AuthModeSelector::setSelected(int index, Language language)
{
    if (index == _selected && language == _language && _pill->config().slotBuilder)
        return;
    _selected = index;
    _language = language;
    rebuild();
}

TappableArea* AuthModeSelector::slotButton(int index) const
{
    InkPillSlotBox* box = _pill->slotBox(index);
    return box ? box->findChild<TappableArea*>() : nullptr;
}

void AuthModeSelector::rebuild()
{
    if (!_theme.get())
        return;
    const AppTheme& theme = ThemeScope::of(this);
    InkPillSelector::Config config;
    config.slots = QList<InkPillSlot>(2, InkPillSlot{1.0, 1});
    config.selected = _selected;
    config.onChanged = [this](int slot) {
        if (isEnabled())
            _onSelect(slot);
    };
    const Language language = _language;
    config.slotBuilder = [this, language](int slot, bool active, std::optional<int>) -> QWidget* {
        QLabel* label = plainTextLabel(nullptr);
        label->setText(slotLabel(slot, language));
        label->setAlignment(Qt::AlignCenter);
        const TextStyle& base = AppThemeContext::textTheme(this).labelLarge;
        applyTextStyle(label, active ? AppTextEmphasis::emphasized(base) : AppThemeContext::textMuted(this).labelLarge);
        // The pill paints the highlight: the slot's own tap area only lends the keyboard and the name.
        auto* button = new TappableArea([this, slot] { _onSelect(slot); }, label, 0, QColor(Qt::transparent), true);
        button->setSelected(active);
        return button;
    };
    config.accent = theme.colorScheme.surface;
    config.wash = theme.colorScheme.primary;
    config.gap = 0;
    config.inset = 4;
    config.haptics = true;
    config.lift = InkPillLift::contained;
    _pill->setConfig(std::move(config));
    setFixedHeight(int(AppThemeContext::tapZone(this)));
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
