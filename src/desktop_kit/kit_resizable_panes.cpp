#include "desktop_kit/kit_resizable_panes.h"

#include "desktop_kit/focus_outline.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_accessible.h"
#include "desktop_kit/kit_texts.h"
#include "desktop_kit/resize_controller.h"
#include "platform/window/grip_takers.h"
#include "toolkit/filled_shape.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <numeric>

namespace qb {

// Announced as a separator (what a movable splitter is to assistive technology), named by the owner,
// whose value is where it stands in percent of the panes' width. Focused, the arrow keys move it.
class KitResizablePanes::Divider : public QWidget, public KitAccessibleControl {
public:
    Divider(KitResizablePanes* panes, int index)
        : QWidget(panes), _panes(panes), _index(index), _focus(new KeyboardFocus(this, [this] { update(); }))
    {
        setCursor(Qt::SplitHCursor);
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        describe();
    }

    // In the language of the widget's locale, which the app sets at its root.
    void describe() { setAccessibleDescription(KitTexts::dragToResize(KitTexts::languageAt(this))); }

    QAccessible::Role accessibleRole() const override { return QAccessible::Separator; }
    QString accessibleText() const override { return accessibleName(); }
    std::optional<Value> accessibleValue() const override { return _panes->valueOf(_index); }
    void setAccessibleValue(double value) override { _panes->moveTo(_index, value); }

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LocaleChange)
            describe();
        QWidget::changeEvent(event);
    }
    void paintEvent(QPaintEvent*) override
    {
        if (const KitTheme* theme = _theme.theme()) {
            QPainter painter(this);
            // Translucent in the dark theme, and as tall as the panes.
            fillBand(painter, QRect(width() / 2, 0, 1, height()), theme->colors.border);
            if (_focus->visible())
                FocusOutline::paint(painter, rect(), RoundedBorder{RoundedBorder::Kind::roundedRectangle, 2, {}},
                                    *theme);
        }
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const int direction = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
        if (direction == 0) {
            QWidget::keyPressEvent(event);
            return;
        }
        _panes->dragBy(_index, direction * _panes->width() * keyStepPercent / 100);
        _panes->dragEnded();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // The handle lies over the panes' edges: a scroll bar there keeps its presses, and the drag that
        // follows, over its own width.
        if (QWidget* taker = _panes->gripTakerAt(mapTo(_panes, event->position().toPoint()))) {
            _passedTo = taker;
            pass(event);
            return;
        }
        if (event->button() == Qt::LeftButton)
            _lastX = event->globalPosition().x();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (_passedTo) {
            pass(event);
            return;
        }
        if (_lastX < 0) {
            const bool overTaker = _panes->gripTakerAt(mapTo(_panes, event->position().toPoint()));
            setCursor(overTaker ? Qt::ArrowCursor : Qt::SplitHCursor);
            return;
        }
        const qreal x = event->globalPosition().x();
        _panes->dragBy(_index, x - _lastX);
        _lastX = x;
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (_passedTo) {
            pass(event);
            if (!event->buttons())
                _passedTo.clear();
            return;
        }
        if (_lastX < 0)
            return;
        _lastX = -1;
        _panes->dragEnded();
    }

private:
    void pass(QMouseEvent* event)
    {
        if (!_passedTo)
            return;
        const QPointF at = _passedTo->mapFromGlobal(event->globalPosition());
        QMouseEvent passed(event->type(), at, at, event->globalPosition(), event->button(), event->buttons(),
                           event->modifiers());
        QCoreApplication::sendEvent(_passedTo, &passed);
    }

    KitResizablePanes* _panes;
    QPointer<QWidget> _passedTo;
    int _index;
    qreal _lastX = -1;
    KeyboardFocus* _focus;
    KitThemeLink _theme{this};
};

QWidget* KitResizablePanes::gripTakerAt(QPoint at) const
{
    for (const Region& region : _regions) {
        if (region.view->isVisible() && region.view->geometry().contains(at))
            return qb::gripTakerAt(region.view, at - region.view->pos());
    }
    return nullptr;
}

KitResizablePanes::KitResizablePanes(QList<Region> regions, ResizeController* controller, QWidget* parent)
    : QWidget(parent), _regions(std::move(regions)), _controller(controller)
{
    for (int i = 0; i < _regions.size(); ++i) {
        _regions[i].view->setParent(this);
        _extents.append(_regions[i].initial);
        _minimums.append(_regions[i].minimum);
        if (i > 0)
            _dividers.append(new Divider(this, i - 1));
    }
}

QWidget* KitResizablePanes::divider(int index) const
{
    return _dividers[index];
}

void KitResizablePanes::setExtents(QList<qreal> extents)
{
    Q_ASSERT(extents.size() == _extents.size());
    _extents = std::move(extents);
    fitLast();
    place();
}

qreal KitResizablePanes::position(int divider) const
{
    return std::accumulate(_extents.begin(), _extents.begin() + divider + 1, qreal(0));
}

std::optional<KitAccessibleControl::Value> KitResizablePanes::valueOf(int divider) const
{
    if (width() <= 0)
        return std::nullopt;
    const qreal before = std::accumulate(_minimums.begin(), _minimums.begin() + divider + 1, qreal(0));
    const qreal after = std::accumulate(_minimums.begin() + divider + 1, _minimums.end(), qreal(0));
    const auto percent = [this](qreal x) { return double(qRound(x / width() * 100)); };
    return KitAccessibleControl::Value{percent(position(divider)), percent(before), percent(width() - after),
                                       keyStepPercent};
}

void KitResizablePanes::moveTo(int divider, qreal percent)
{
    dragBy(divider, percent * width() / 100 - position(divider));
    dragEnded();
}

void KitResizablePanes::dragBy(int divider, qreal delta)
{
    // What the pointer moved past the stops is not kept: the divider stays under the stop.
    const QList<qreal> next = dragDivider(_extents, _minimums, divider, delta);
    if (next == _extents)
        return;
    QList<std::optional<KitAccessibleControl::Value>> before;
    for (int i = 0; i < _dividers.size(); ++i)
        before.append(valueOf(i));
    _extents = next;
    place();
    for (int i = 0; i < _dividers.size(); ++i) {
        if (const auto now = valueOf(i); now && now != before[i])
            KitAccessibleControl::announceValue(_dividers[i], now->current);
    }
    if (_controller)
        Q_EMIT _controller->resizeUpdate(_extents);
}

void KitResizablePanes::dragEnded()
{
    if (_controller)
        Q_EMIT _controller->resizeEnd(_extents);
}

void KitResizablePanes::fitLast()
{
    if (_extents.isEmpty())
        return;
    qreal others = 0;
    for (int i = 0; i + 1 < _extents.size(); ++i)
        others += _extents[i];
    _extents.last() = std::max(_minimums.last(), width() - others);
}

void KitResizablePanes::place()
{
    qreal x = 0;
    for (int i = 0; i < _regions.size(); ++i) {
        _regions[i].view->setGeometry(QRectF(x, 0, _extents[i], height()).toRect());
        x += _extents[i];
        if (i < _dividers.size()) {
            _dividers[i]->setGeometry(QRectF(x - hitWidth / 2.0, 0, hitWidth, height()).toRect());
            _dividers[i]->raise();
        }
    }
}

void KitResizablePanes::resizeEvent(QResizeEvent*)
{
    fitLast();
    place();
}

} // namespace qb
