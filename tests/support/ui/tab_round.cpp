#include "support/ui/tab_round.h"

#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_modal_entry.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "support/ui/accessible_nodes.h"
#include "support/ui/window_input.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scroll/scroll_view.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTextEdit>

namespace qb {

namespace {

bool takesTab(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled() && widget->isVisible() &&
           !widget->focusProxy() && !widget->size().isEmpty();
}

// Which of `points` (in `widget`'s coordinates) `widget` and what it holds paint at least half opaque.
QList<bool> paintedAt(QWidget* widget, const QList<QPoint>& points)
{
    QRegion region;
    for (const QPoint point : points)
        region += QRect(point, QSize(1, 1));
    const QRect bounds = region.boundingRect();
    QImage image(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), region, QWidget::DrawChildren);
    QList<bool> painted;
    for (const QPoint point : points)
        painted.append(qAlpha(image.pixel(point - bounds.topLeft())) >= 128);
    return painted;
}

// What hides one of `points` of `widget` (in its coordinates) from a person: an edge of something it lies in
// that cuts it off (a scroll view's viewport, the window), or something stacked above it that paints there
// (a pinned header, a floating bar, the caption buttons); with the point. None when they all show. A focus
// ring laid over the widget is part of it, and so is what scrolls with it (a letter's chip over the edge of
// its bubble).
std::pair<QWidget*, QPoint> hiding(const QWidget* widget, const QList<QPoint>& points)
{
    const ScrollView* view = ScrollView::nearest(widget, {});
    const QWidget* branch = widget;
    for (QWidget* parent = widget->parentWidget(); parent; branch = parent, parent = parent->parentWidget()) {
        QList<QPoint> at;
        for (const QPoint point : points) {
            at.append(widget->mapTo(parent, point));
            if (!parent->rect().contains(at.last()))
                return {parent, point};
        }
        const QObjectList& children = parent->children();
        for (qsizetype i = children.indexOf(const_cast<QWidget*>(branch)) + 1; i < children.size(); ++i) {
            auto* above = qobject_cast<QWidget*>(children[i]);
            if (!above || above->isWindow() || !above->isVisible() || above->inherits("qb::FocusRing") ||
                (view && view->isAncestorOf(above)))
                continue;
            QList<QPoint> under;
            QList<QPoint> own;
            for (qsizetype p = 0; p < at.size(); ++p) {
                if (above->geometry().contains(at[p])) {
                    under.append(above->mapFrom(parent, at[p]));
                    own.append(points[p]);
                }
            }
            if (under.isEmpty())
                continue;
            const QList<bool> painted = paintedAt(above, under);
            if (const qsizetype hit = painted.indexOf(true); hit >= 0)
                return {above, own[hit]};
        }
        if (parent->isWindow())
            break;
    }
    return {nullptr, {}};
}

// The points of `widget` that must show for a person to see all of it: its centre and the middle of each
// edge, a little inside (a neighbour's badge may overlap a corner).
QList<QPoint> probesOf(const QWidget* widget)
{
    const int x = std::min(4, widget->width() / 4);
    const int y = std::min(4, widget->height() / 4);
    const QRect inside = widget->rect().adjusted(x, y, -x, -y);
    const QPoint centre = inside.center();
    return {centre,
            {centre.x(), inside.top()},
            {centre.x(), inside.bottom()},
            {inside.left(), centre.y()},
            {inside.right(), centre.y()}};
}

} // namespace

QList<QWidget*> tabRound(WindowInput& input, int limit)
{
    QList<QWidget*> stops;
    for (int step = 0; step < limit; ++step) {
        input.key(Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (stops.contains(focused))
            break;
        if (!qobject_cast<KitModalEntry*>(focused))
            stops.append(focused);
    }
    return stops;
}

bool showsFocus(const QWidget* stop)
{
    const bool editor = qobject_cast<const QLineEdit*>(stop) || qobject_cast<const TextAreaEditor*>(stop) ||
                        qobject_cast<const QTextEdit*>(stop);
    return (editor && stop->hasFocus()) || KeyboardFocus::shownOn(stop);
}

QString stopName(QWidget* widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    return QStringLiteral("%1 \"%2\"")
        .arg(widget->metaObject()->className(), accessibleNodeOf(widget->window(), widget).name);
}

QStringList stopsShowingNothing(WindowInput& input, const std::function<bool(QWidget*)>& past, int limit)
{
    QStringList unseen;
    for (int step = 0; step < limit; ++step) {
        input.key(Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (!focused || past(focused))
            return unseen;
        if (!qobject_cast<KitModalEntry*>(focused) && !showsFocus(focused))
            unseen.append(stopName(focused));
    }
    return unseen;
}

QString unseenBecause(const QWidget* stop)
{
    if (!stop->isVisible())
        return QStringLiteral("hidden");
    if (stop->size().isEmpty())
        return QStringLiteral("empty");
    const auto [over, point] = hiding(stop, probesOf(stop));
    if (!over)
        return {};
    QStringList names;
    for (QWidget* each = over; each && names.size() < 3; each = each->parentWidget())
        names.append(QString::fromLatin1(each->metaObject()->className()));
    const QPoint at = stop->mapTo(stop->window(), point);
    return QStringLiteral("hidden by %1 at %2,%3")
        .arg(names.join(QStringLiteral(" in ")), QString::number(at.x()), QString::number(at.y()));
}

QList<QWidget*> seenTabStops(QWidget* scope)
{
    QList<QWidget*> seen;
    for (QWidget* widget : scope->findChildren<QWidget*>()) {
        if (!takesTab(widget) || hiding(widget, {widget->rect().center()}).first)
            continue;
        if (const auto* view = qobject_cast<const ScrollView*>(widget); view && view->content()) {
            const auto inside = view->content()->findChildren<QWidget*>();
            if (std::any_of(inside.begin(), inside.end(), takesTab))
                continue;
        }
        if (qobject_cast<const OverlayHost*>(widget->parentWidget())) {
            const auto inside = widget->findChildren<QWidget*>();
            if (std::any_of(inside.begin(), inside.end(), takesTab))
                continue;
        }
        seen.append(widget);
    }
    return seen;
}

} // namespace qb
