/*
 * Builds a selectable row from a leading widget, a label and a circle that is filled with a check
 * when selected. A tap only gives a haptic and calls onTap; the row does not select itself, so its
 * owner answers with setSelected(). That call carries the selection to the circle, the label's
 * weight and the tap area together.
 */
#include "features/composer/screens/recipient_row.h"

#include "core/app/theme/app_text_emphasis.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/color_scheme.h"
#include "core/app/theme/text_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/widgets/tappable_area.h"
#include "core/widgets/vibe/accessibility_hidden.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text.h"
#include "features/composer/screens/composer_glyphs.h"

#include <QHBoxLayout>
#include <QPainter>

namespace qb {

namespace {

constexpr int kCircleSide = 22;

} // namespace

// Draws the ring or the filled disc itself and leaves the check to a child icon on top. It is
// hidden from assistive technology, as the tap area is told of the selection.
class RecipientRow::SelectionCircle : public QWidget {
public:
    explicit SelectionCircle(QWidget* parent = nullptr)
        : QWidget(parent), _check(new KitIcon(ComposerGlyphs::check, 14, std::nullopt, this)),
          _theme(this, &ThemeScope::themeChanged, [this](ThemeScope& scope) {
              // The check lies on the disc filled with primary, so it takes the colour paired with
              // it; update() repaints the circle in the new theme.
              _check->setColor(scope.theme()->colorScheme.onPrimary);
              update();
          })
    {
        setFixedSize(kCircleSide, kCircleSide);
        // Follows setFixedSize(), since rect() has to be the final 22 by 22 for the icon to cover
        // the circle.
        _check->setGeometry(rect());
        _check->hide();
        hideFromAccessibility(this);
    }

    void setSelected(bool selected)
    {
        _selected = selected;
        _check->setVisible(selected);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ThemeScope* scope = _theme.get();
        if (!scope)
            return;
        const ColorScheme& colors = scope->theme()->colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The inset leaves room for the pen, which is centred on the edge. Of the 22 pixels the
        // circle keeps 20, from 1 to 21, and the pen of 1.5 reaches 0.75 beyond that, so the ring
        // ends 0.25 inside the widget and is not cut off.
        const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (_selected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.primary);
        } else {
            painter.setPen(QPen(colors.outline, 1.5));
            painter.setBrush(Qt::NoBrush);
        }
        painter.drawEllipse(circle);
    }

private:
    KitIcon* _check;
    bool _selected = false;
    ScopeLink<ThemeScope> _theme;
};

RecipientRow::RecipientRow(const QString& label, QWidget* leading, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _label(new KitText(label)), _circle(new SelectionCircle)
{
    // The function reads _selected each time it is called, so it holds no copy that could go
    // stale.
    _label->setStyle([this](const KitTheme&) {
        return AppTextEmphasis::strongIf(AppThemeContext::textTheme(this).bodyLarge, _selected);
    });
    auto* body = new QWidget;
    // The tap area centres content of its own size: the row takes the whole width, its end at the end.
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(12);
    hideFromAccessibility(leading);
    // Adding the leading widget to the layout makes it a child of the body in the end, so the row
    // owns it and the caller must not delete it.
    row->addWidget(leading, 0, Qt::AlignVCenter);
    row->addWidget(_label, 1, Qt::AlignVCenter);
    row->addWidget(_circle, 0, Qt::AlignVCenter);
    _area = new TappableArea(
        [onTap = std::move(onTap)] {
            spawnDetached(HapticFeedbackHelper::selectionClick(), QStringLiteral("recipient row"));
            if (onTap)
                onTap();
        },
        body, 12);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_area);
}

void RecipientRow::setLabel(const QString& label)
{
    // An unchanged label costs no new layout.
    if (label == _label->text())
        return;
    _label->setText(label);
    _label->updateGeometry();
}

void RecipientRow::setSelected(bool selected)
{
    if (selected == _selected)
        return;
    // Set before the style is given again below, because the style function reads this field. The
    // function is the same as before; passing it again makes the label take up the new weight.
    _selected = selected;
    _circle->setSelected(selected);
    _label->setStyle([this](const KitTheme&) {
        return AppTextEmphasis::strongIf(AppThemeContext::textTheme(this).bodyLarge, _selected);
    });
    _area->setSelected(selected);
}

} // namespace qb
