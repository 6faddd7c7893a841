#include "features/profile/screens/platform_picker/platform_axis_selector.h"

#include "core/app/theme/app_text_emphasis.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/pill/ink_pill_selector.h"
#include "core/widgets/pill/ink_pill_slot_box.h"
#include "core/widgets/text_label.h"
#include "features/profile/profile_texts.h"
#include "toolkit/rounded_superellipse.h"

#include <QLabel>
#include <QPainter>

namespace qb {

namespace {

constexpr qreal kAxisOutlineRadius = 24;
constexpr int kAxisSlots = 2;

QString axisLabel(int slot, Language language)
{
    return slot == 0 ? ProfileTexts::listeningAxis(language) : ProfileTexts::coversAxis(language);
}

} // namespace

PlatformAxisSelector::PlatformAxisSelector(std::function<void(PlatformAxis)> onChanged, QWidget* parent)
    : QWidget(parent), _onChanged(std::move(onChanged)), _pill(new InkPillSelector({}, this)),
      _theme(this, &ThemeScope::themeSettled, [this](ThemeScope&) { configure(); })
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    configure();
}

void PlatformAxisSelector::setAxis(PlatformAxis axis, Language language)
{
    const bool moved = axis != _axis;
    const bool relabelled = language != _language;
    _axis = axis;
    _language = language;
    if (moved)
        configure();
    else if (relabelled)
        relabel();
}

QWidget* PlatformAxisSelector::slotButton(PlatformAxis axis) const
{
    return _pill->slotBox(int(axis));
}

void PlatformAxisSelector::styleSlot(QLabel* label, int slot, bool active)
{
    label->setText(axisLabel(slot, _language));
    if (!_theme.get())
        return;
    const TextStyle& base = AppThemeContext::textTheme(this).labelLarge;
    applyTextStyle(label, active ? AppTextEmphasis::emphasized(base) : AppThemeContext::textMuted(this).labelLarge);
}

void PlatformAxisSelector::relabel()
{
    for (int slot = 0; slot < kAxisSlots; ++slot) {
        if (InkPillSlotBox* box = _pill->slotBox(slot))
            styleSlot(static_cast<QLabel*>(box->content()), slot, slot == int(_axis));
    }
}

void PlatformAxisSelector::configure()
{
    InkPillSelector::Config config;
    config.slots = QList<InkPillSlot>(kAxisSlots, InkPillSlot{1.0, 1});
    config.selected = int(_axis);
    config.onChanged = [this](int slot) { _onChanged(PlatformAxis(slot)); };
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

QSize PlatformAxisSelector::sizeHint() const
{
    return {_pill->sizeHint().width(), _theme.get() ? int(AppThemeContext::tapZone(this)) : 0};
}

void PlatformAxisSelector::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ThemeScope::of(this).colorScheme.outlineVariant, 1));
    painter.drawPath(roundedSuperellipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kAxisOutlineRadius));
}

void PlatformAxisSelector::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _pill->setGeometry(rect());
}

} // namespace qb
