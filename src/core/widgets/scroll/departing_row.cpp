#include "core/widgets/scroll/departing_row.h"

#include "core/widgets/states/easing.h"
#include "toolkit/content_effect.h"
#include "toolkit/timed_animation.h"

#include <QEvent>
#include <cmath>

namespace qb {

namespace {

constexpr int kFoldMs = 300;

} // namespace

DepartingRow::DepartingRow(QWidget* child, bool departing, QWidget* parent)
    : QWidget(parent), _child(child), _departing(departing)
{
    child->setParent(this);
    if (departing)
        ensureAnimation(0);
}

void DepartingRow::ensureAnimation(double from)
{
    if (_animation)
        return;
    _effect = new ContentEffect(this);
    _child->setGraphicsEffect(_effect);
    // One run from folded (0) to unfolded (1): departing plays it backwards, so turning round mid-way
    // continues from the current value at the same pace.
    _animation = new TimedAnimation(this);
    _animation->setStartValue(0.0);
    _animation->setEndValue(1.0);
    _animation->setDuration(kFoldMs);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { fold(v.toDouble()); });
    connect(_animation, &QAbstractAnimation::finished, this, [this] {
        if (_departing && _value == 0)
            Q_EMIT departed();
    });
    fold(from);
}

void DepartingRow::setDeparting(bool departing)
{
    if (departing == _departing)
        return;
    _departing = departing;
    ensureAnimation(departing ? 1.0 : 0.0);
    _animation->setDirection(departing ? QAbstractAnimation::Backward : QAbstractAnimation::Forward);
    if (_animation->state() != QAbstractAnimation::Running)
        _animation->start();
}

double DepartingRow::factor() const
{
    return easeInCubic(_value);
}

void DepartingRow::fold(double value)
{
    _value = value;
    _effect->setOpacity(factor());
    updateGeometry();
}

int DepartingRow::childHeight() const
{
    return _child->hasHeightForWidth() ? _child->heightForWidth(width()) : _child->sizeHint().height();
}

QSize DepartingRow::sizeHint() const
{
    const QSize hint = _child->sizeHint();
    if (!_animation)
        return hint;
    return QSize(hint.width(), int(std::lround(childHeight() * factor())));
}

void DepartingRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The child keeps its full height, held at the top: the row's shorter box cuts it off from below.
    _child->setGeometry(0, 0, width(), _animation ? childHeight() : height());
}

bool DepartingRow::event(QEvent* event)
{
    // The child's size hint changed: so did the row's.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::event(event);
}

KeyedRowsBase::Departure DepartingRow::departure()
{
    return [](QWidget* row, std::function<void()> done) {
        auto* departing = qobject_cast<DepartingRow*>(row);
        if (!departing) {
            done();
            return;
        }
        connect(departing, &DepartingRow::departed, departing, [done] { done(); });
        departing->setDeparting(true);
    };
}

} // namespace qb
