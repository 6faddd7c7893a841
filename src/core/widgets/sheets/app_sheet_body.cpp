/*
 * Wraps one child in fixed insets and reports a height that can lag behind the child's own. A
 * LayoutRequest reaching this widget runs follow, which compares the newly measured height with
 * the one shown or being approached and starts an animation if they differ. Each step stores
 * _shown and calls updateGeometry, so the parent asks heightForWidth again and reads the moving
 * value. The child itself is placed at its full height throughout.
 */
#include "core/widgets/sheets/app_sheet_body.h"

#include "core/widgets/sheets/app_sheet_curve.h"

#include <QEasingCurve>
#include <QEvent>

namespace qb {

AppSheetBody::AppSheetBody(QMarginsF insets, QWidget* child, QWidget* parent)
    : QWidget(parent), _insets(insets), _child(child)
{
    child->setParent(this);
    _resize.setDuration(resizeMs);
    QEasingCurve curve;
    curve.setCustomType(appSheetCurve);
    _resize.setEasingCurve(curve);
    connect(&_resize, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _shown = value.toDouble();
        updateGeometry();
    });
    // Measured at the child's preferred width, so that follow has a real height to compare with
    // before the first resize, not the initial -1.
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
    const int width = _child ? qRound(_child->sizeHint().width() + _insets.left() + _insets.right()) : 0;
    return {width, heightForWidth(width)};
}

int AppSheetBody::heightForWidth(int width) const
{
    // During a run the width is ignored: the answer is the animated height.
    return _resize.state() == QAbstractAnimation::Running ? qRound(_shown) : targetHeight(width);
}

void AppSheetBody::follow()
{
    const double target = targetHeight(width() > 0 ? width() : sizeHint().width());
    const double from = _shown;
    // While running, the comparison is with the height being approached, so repeated requests for
    // the same target do not restart the curve.
    if (target == (_resize.state() == QAbstractAnimation::Running ? _resize.endValue().toDouble() : from)) {
        placeChild();
        return;
    }
    // A new run begins at the height now shown. If a run from 200 to 300 has reached 260 when the
    // target becomes 240, the next goes from 260 to 240.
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
    if (event->type() == QEvent::LayoutRequest)
        follow();
    return QWidget::event(event);
}

void AppSheetBody::resizeEvent(QResizeEvent*)
{
    // Outside a run a new width takes its height at once; a stale _shown would be the next run's
    // starting point.
    if (_resize.state() != QAbstractAnimation::Running)
        _shown = targetHeight(width());
    placeChild();
}

} // namespace qb
