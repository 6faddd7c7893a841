#include "core/widgets/sheets/app_sheet_body.h"

#include "core/widgets/sheets/app_sheet_curve.h"
#include "core/widgets/sheets/sheet_content_scroll_physics.h"
#include "toolkit/scroll/scroll_view.h"

#include <QEasingCurve>
#include <QEvent>

namespace qb {

AppSheetBody::AppSheetBody(bool scrollable, QMarginsF insets, QWidget* child, QWidget* parent)
    : QWidget(parent), _insets(insets), _child(child)
{
    if (scrollable) {
        _inner = new AppSheetBody(false, insets, child);
        _scroll = new ScrollView(AxisDirection::down, this);
        _scroll->setPhysics(std::make_shared<SheetContentScrollPhysics>());
        _scroll->setContent(_inner);
        // The inner body's size changes reach the view; the card above must hear of them too.
        _scroll->installEventFilter(this);
        return;
    }
    child->setParent(this);
    // A child with a layout of its own hears of its content's changes itself.
    child->installEventFilter(this);
    _resize.setDuration(resizeMs);
    QEasingCurve curve;
    curve.setCustomType(appSheetCurve);
    _resize.setEasingCurve(curve);
    connect(&_resize, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _shown = value.toDouble();
        updateGeometry();
    });
    _shown = targetHeight(qRound(child->sizeHint().width() + insets.left() + insets.right()));
}

int AppSheetBody::innerWidth(int width) const
{
    return std::max(0, qRound(width - _insets.left() - _insets.right()));
}

int AppSheetBody::childHeight(int inner) const
{
    if (!_child)
        return 0;
    return _child->hasHeightForWidth() ? _child->heightForWidth(inner)
                                       : std::max(_child->sizeHint().height(), _child->minimumHeight());
}

int AppSheetBody::targetHeight(int width) const
{
    return qRound(childHeight(innerWidth(width)) + _insets.top() + _insets.bottom());
}

QSize AppSheetBody::sizeHint() const
{
    if (_inner)
        return _inner->sizeHint();
    const int width = _child ? qRound(_child->sizeHint().width() + _insets.left() + _insets.right()) : 0;
    return {width, heightForWidth(width)};
}

int AppSheetBody::heightForWidth(int width) const
{
    if (_inner)
        return _inner->heightForWidth(width);
    return _resize.state() == QAbstractAnimation::Running ? qRound(_shown) : targetHeight(width);
}

void AppSheetBody::follow()
{
    const double target = targetHeight(width() > 0 ? width() : sizeHint().width());
    const double from = _shown;
    if (target == (_resize.state() == QAbstractAnimation::Running ? _resize.endValue().toDouble() : from)) {
        placeChild();
        return;
    }
    _resize.stop();
    _resize.setStartValue(from);
    _resize.setEndValue(target);
    _resize.start();
    placeChild();
}

void AppSheetBody::placeChild()
{
    if (!_child)
        return;
    const int inner = innerWidth(width());
    _child->setGeometry(qRound(_insets.left()), qRound(_insets.top()), inner, childHeight(inner));
}

bool AppSheetBody::event(QEvent* event)
{
    // The content asks for a new size through its parent.
    if (event->type() == QEvent::LayoutRequest && !_scroll)
        follow();
    return QWidget::event(event);
}

bool AppSheetBody::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        if (watched == _scroll)
            updateGeometry();
        else if (watched == _child)
            follow();
    }
    return QWidget::eventFilter(watched, event);
}

void AppSheetBody::resizeEvent(QResizeEvent*)
{
    if (_scroll) {
        _scroll->setGeometry(rect());
        return;
    }
    if (_resize.state() != QAbstractAnimation::Running)
        _shown = targetHeight(width());
    placeChild();
}

} // namespace qb
