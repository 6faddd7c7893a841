/*
 * A theme change and a switch of the active state both go through applyTheme(), which picks
 * colours and text style from _active and then calls layOut(); a resize calls layOut() alone. Key
 * events go to _keys first and reach keyPressEvent() only when it leaves them unhandled. The
 * stored label stays whole, and only the text on show is shortened to the cell's width.
 */
#include "features/shell/screens/shell_tab_cell.h"

#include "core/app/theme/app_shapes.h"
#include "core/app/theme/app_text_tones.h"
#include "core/app/theme/app_theme.h"
#include "core/widgets/layout/status_dot.h"
#include "core/widgets/text_label.h"
#include "desktop_kit/focus_outline.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_accessible.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_theme_scope.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace qb {

ShellTabCell::ShellTabCell(ShellLabel label, bool badge, bool active, std::function<void()> press, QWidget* parent)
    : QWidget(parent), _label(std::move(label)), _badge(badge), _active(active), _press(std::move(press)),
      _icon(new KitIcon(_label.icon, iconSize, std::nullopt, this)), _text(plainTextLabel(this)),
      _focus(new KeyboardFocus(this, [this] { update(); })),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope& theme) { applyTheme(theme); }),
      _keys(this, [this](PressCore::Trigger) { this->press(); }, {}, {.pointer = false})
{
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(_label.text);
    _text->setAlignment(Qt::AlignCenter);
    if (_badge)
        _dot = new StatusDot(QColor(), QColor(), this);
}

QSize ShellTabCell::sizeHint() const
{
    return {qMax(iconSize, _text->sizeHint().width()), iconSize + gap + _text->sizeHint().height()};
}

void ShellTabCell::applyTheme(const ThemeScope& theme)
{
    const AppTheme& app = *theme.theme();
    const ColorScheme& scheme = app.colorScheme;
    _icon->setColor(_active ? scheme.primary : scheme.onSurfaceVariant.value_or(scheme.onSurface));
    applyTextStyle(_text, _active ? app.textTheme.labelSmall : app.extension<AppTextTones>().muted.labelSmall);
    if (_dot)
        _dot->setColors(scheme.error, scheme.surface);
    // The new text style can change the label's height, which moves the whole column.
    layOut();
}

void ShellTabCell::setActive(bool active)
{
    if (active == _active)
        return;
    _active = active;
    // Without a theme scope only the flag changes; the next applyTheme() reads it.
    if (const ThemeScope* theme = _theme.get())
        applyTheme(*theme);
    QAccessible::State changed;
    // Marks which state changed, not its new value, so it is set on going inactive too;
    // accessibleState() gives the value from _active, already updated above.
    changed.selected = true;
    KitAccessibleControl::announceState(this, changed);
}

void ShellTabCell::resizeEvent(QResizeEvent*)
{
    layOut();
}

void ShellTabCell::layOut()
{
    // The icon and the label, centred as one column.
    const int textHeight = _text->sizeHint().height();
    // With a height of 56 and a text height of 16, top is (56 - 20 - 2 - 16) / 2 = 9 and the label
    // starts at 31.
    const int top = (height() - iconSize - gap - textHeight) / 2;
    const int iconLeft = (width() - iconSize) / 2;
    _icon->setGeometry(iconLeft, top, iconSize, iconSize);
    _text->setGeometry(0, top + iconSize + gap, width(), textHeight);
    if (_dot) {
        _dot->setGeometry(iconLeft + iconSize + 4 - StatusDot::diameter, top - 2, StatusDot::diameter,
                          StatusDot::diameter);
        _dot->raise();
    }
    // Shortened from the full label, not from the text on show, so a cell that grows wider gets
    // its letters back.
    _text->setText(_text->fontMetrics().elidedText(_label.text, Qt::ElideRight, qMax(width(), 0)));
}

void ShellTabCell::paintEvent(QPaintEvent*)
{
    if (const KitTheme* kit = KitThemeScope::maybeOf(this); kit && _focus->visible()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        FocusOutline::paint(painter, rect(), AppShapes::of(focusRadius), *kit);
    }
}

bool ShellTabCell::event(QEvent* event)
{
    return _keys.handle(event) || QWidget::event(event);
}

void ShellTabCell::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Neighbouring tabs are neighbours in the focus chain.
        focusNextPrevChild(event->key() == Qt::Key_Right);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace qb
