/*
 * Builds one tappable row per action and paints the rows' fills itself. A tap reports the row's
 * index to the callback. An event filter on the rows keeps track of the keyboard row and asks for
 * repaints, and painting then reads each row's current state through rowFill. The lists of icons,
 * rows and destructive flags grow together in the constructor, so one index serves all three and
 * matches the caller's action list.
 */
#include "core/widgets/context_actions/cursor_menu_surface.h"

#include "core/app/theme/app_ink.h"
#include "core/app/theme/app_shapes.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/context_actions/themed_text.h"
#include "core/widgets/layout/hairline.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_icon.h"
#include "toolkit/paint_clipped.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kRowInsetX = 16;
constexpr int kRowInsetY = 12;
constexpr int kIconGap = 12;
constexpr int kBelowRows = 4;

} // namespace

CursorMenuSurface::CursorMenuSurface(std::optional<QString> title, const QList<ContextMenuAction>& actions,
                                     std::function<void(int)> chosen, QWidget* parent)
    : QWidget(parent), _title(std::move(title)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { applyTheme(); })
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, kBelowRows);
    column->setSpacing(0);
    if (_title) {
        auto* heading = new QWidget;
        auto* padding = new QVBoxLayout(heading);
        padding->setContentsMargins(16, 12, 16, 8);
        padding->addWidget(themedText(*_title, &AppThemeContext::textMuted, &TextTheme::labelSmall));
        column->addWidget(heading);
        _hairline = new Hairline(Qt::Horizontal);
        column->addWidget(_hairline);
    }
    // Each tap handler holds its own copy of `chosen` and of the index, since the parameter and
    // the loop variable end with the constructor while the rows live on.
    for (int index = 0; index < actions.size(); ++index) {
        const ContextMenuAction& action = actions[index];
        auto* content = new QWidget;
        content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(kRowInsetX, kRowInsetY, kRowInsetX, kRowInsetY);
        row->setSpacing(kIconGap);
        auto* icon = new KitIcon(action.icon, iconSize);
        row->addWidget(icon);
        row->addWidget(themedText(action.label,
                                  action.destructive ? &AppThemeContext::textDestructive : &AppThemeContext::textTheme,
                                  &TextTheme::bodyMedium),
                       1);
        // The fills are the surface's, clipped to its corners; the row draws none of its own.
        auto* tap = new TappableArea([chosen, index] { chosen(index); }, content, 0, QColor(Qt::transparent));
        tap->setAccessibleName(action.label);
        // The surface paints the row's fill, so it has to hear of the hover, press and focus
        // changes that the row receives.
        tap->installEventFilter(this);
        column->addWidget(tap);
        _icons.append(icon);
        _rows.append(tap);
        _destructive.append(action.destructive);
    }
}

QColor CursorMenuSurface::iconColor(int index) const
{
    const ColorScheme& scheme = ThemeScope::of(this).colorScheme;
    return _destructive[index] ? scheme.error : scheme.onSurfaceVariant.value_or(scheme.onSurface);
}

// Pressed wins over hovered. The keyboard row counts only while it has the focus, so a row focused
// by other means gets no fill from that alone.
std::optional<QColor> CursorMenuSurface::rowFill(int index) const
{
    const TappableArea* row = _rows[index];
    const AppInk& ink = ThemeScope::of(this).extension<AppInk>();
    if (row->isPressed())
        return ink.pressed;
    if (row->isHovered() || (index == _keyboardRow && row->hasFocus()))
        return ink.hover;
    return std::nullopt;
}

void CursorMenuSurface::applyTheme()
{
    // Without a theme there are no colours to read; the icons are coloured when the link reports
    // one.
    if (!_theme.get())
        return;
    for (int index = 0; index < _icons.size(); ++index)
        _icons[index]->setColor(iconColor(index));
    update();
}

bool CursorMenuSurface::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        // The pointer takes the highlight over from the keyboard, though the focus stays where it
        // was.
        _keyboardRow = -1;
        update();
        break;
    // Other focus reasons, such as a click, leave _keyboardRow as it is. The cast of `watched`
    // holds because the filter is installed on rows only.
    case QEvent::FocusIn:
        // Tab and Backtab highlight the row they reach, as the arrow keys do.
        if (const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            _keyboardRow = int(_rows.indexOf(static_cast<TappableArea*>(watched)));
        update();
        break;
    // The filter runs before the row has handled the event, so the row's state may still be the
    // old one here. That does no harm, as update() only schedules the painting, which reads the
    // state afterwards.
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::FocusOut:
        update();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

QSize CursorMenuSurface::sizeHint() const
{
    const QSize natural = layout()->sizeHint();
    // A natural width of 150 becomes 200 and one of 340 becomes 280; the height is not limited.
    return {std::clamp(natural.width(), minWidth, maxWidth), natural.height()};
}

void CursorMenuSurface::paintEvent(QPaintEvent*)
{
    if (!_theme.get())
        return;
    const ColorScheme& scheme = ThemeScope::of(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    paintClipped(painter, AppShapes::of(radius).path(box), [&](QPainter& clipped) {
        clipped.fillRect(box, scheme.surfaceContainer.value_or(scheme.surface));
        // The rows are direct children of the surface, so their geometry is already in the
        // painter's coordinates.
        for (int index = 0; index < _rows.size(); ++index) {
            if (const std::optional<QColor> fill = rowFill(index))
                clipped.fillRect(_rows[index]->geometry(), *fill);
        }
    });
    // Drawn last and without a fill, so that the row fills cannot cover the outline.
    AppShapes::of(radius, BorderSide{scheme.outlineVariant, 1}).paint(painter, box, Qt::transparent);
}

// Handles keys that the focused row leaves unhandled and passes up to its parent. Movement wraps:
// with three rows, Down from row 2 gives 3 % 3 = 0 and Up from row 0 gives (0 + 3 − 1) % 3 = 2.
// When no row has the focus, Down goes to the first and Up to the last.
void CursorMenuSurface::keyPressEvent(QKeyEvent* event)
{
    const int count = int(_rows.size());
    int at = -1;
    for (int index = 0; index < count; ++index) {
        if (_rows[index]->hasFocus())
            at = index;
    }
    switch (event->key()) {
    case Qt::Key_Down:
        focusRow(at < 0 ? 0 : (at + 1) % std::max(count, 1));
        break;
    case Qt::Key_Up:
        focusRow(at < 0 ? count - 1 : (at + count - 1) % std::max(count, 1));
        break;
    case Qt::Key_Home:
        focusRow(0);
        break;
    case Qt::Key_End:
        focusRow(count - 1);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CursorMenuSurface::focusRow(int row)
{
    // In a menu without rows Home asks for row 0 and End for row −1; both stop here.
    if (row < 0 || row >= _rows.size())
        return;
    // Set here as well as in the event filter, because a row that already has the focus gets no
    // new FocusIn event, for example after the pointer has cleared the highlight.
    _keyboardRow = row;
    _rows[row]->setFocus(Qt::TabFocusReason);
    update();
}

} // namespace qb
