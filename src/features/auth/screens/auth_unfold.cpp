/*
 * Shows at most one keyed child at a time and animates its arrival and departure. show() starts a
 * part unfolding and turns the earlier ones over to leave(), so several parts can share the list
 * until their animations finish. Each animation step stores the part's factor, from 0 to 1, and
 * calls place(), which cuts the boxes to size and asks the parent layout to query heightForWidth()
 * again. The factor drives opacity and height together, so the two cannot drift apart.
 */
#include "features/auth/screens/auth_unfold.h"

#include "toolkit/content_effect.h"
#include "toolkit/timed_animation.h"

#include <QEasingCurve>
#include <QEvent>
#include <QVariantAnimation>
#include <cmath>

namespace qb {

AuthUnfold::AuthUnfold(QMargins padding, QWidget* parent) : QWidget(parent), _padding(padding)
{
    // The vertical policy is Fixed, so a layout gives exactly the height computed here and the
    // column follows each step of the fold.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

AuthUnfold::~AuthUnfold()
{
    // Frees only the records; the boxes are child widgets and go with this widget.
    qDeleteAll(_parts);
}

QString AuthUnfold::key() const
{
    return _key.value_or(QStringLiteral("auth_unfold_none"));
}

QWidget* AuthUnfold::child() const
{
    for (const Part* part : _parts) {
        if (!part->leaving && part->box)
            return part->child;
    }
    return nullptr;
}

bool AuthUnfold::settled() const
{
    // With no parts at all this is true as well.
    for (const Part* part : _parts) {
        if (part->animation->state() == QAbstractAnimation::Running)
            return false;
    }
    return true;
}

void AuthUnfold::show(std::optional<QString> key, const Make& make)
{
    // Also covers none after none. A repeated key returns before make is called, so callers can
    // repeat the call freely.
    if (key == _key)
        return;
    _key = std::move(key);
    for (Part* part : std::as_const(_parts)) {
        if (!part->leaving)
            leave(*part);
    }
    if (!_key) {
        place();
        return;
    }
    auto* part = new Part;
    auto* box = new QWidget(this);
    part->child = make();
    part->child->setParent(box);
    part->child->installEventFilter(this);
    part->box = box;
    // Starts at 0 so that the child is not seen at full strength before the first step.
    part->fade = new ContentEffect(box);
    part->fade->setOpacity(0);
    box->setGraphicsEffect(part->fade);
    part->animation = new TimedAnimation(box);
    part->animation->setDuration(durationMs);
    part->animation->setEasingCurve(QEasingCurve::OutCubic);
    part->animation->setStartValue(0.0);
    part->animation->setEndValue(1.0);
    connect(part->animation, &QVariantAnimation::valueChanged, this, [this, part](const QVariant& value) {
        part->factor = value.toDouble();
        part->fade->setOpacity(part->factor);
        place();
    });
    _parts.append(part);
    // A widget added to a parent that is already visible stays hidden until it is shown.
    box->show();
    part->animation->start();
    place();
}

void AuthUnfold::leave(Part& part)
{
    part.leaving = true;
    part.animation->stop();
    part.animation->setEasingCurve(QEasingCurve::InCubic);
    // Starts from the current factor, not from 1: a child replaced when 0.4 unfolded folds from
    // 0.4 without a jump.
    part.animation->setStartValue(part.factor);
    part.animation->setEndValue(0.0);
    // The box (and its child) goes once folded; nothing in it takes input meanwhile.
    part.box->setAttribute(Qt::WA_TransparentForMouseEvents);
    part.box->setEnabled(false);
    Part* leaving = &part;
    connect(part.animation, &QVariantAnimation::finished, this, [this, leaving] {
        _parts.removeOne(leaving);
        // The animation sending this signal belongs to the box, so the box must outlive the
        // handler; the record can go at once because the animation has ended.
        leaving->box->deleteLater();
        delete leaving;
        place();
    });
    part.animation->start();
}

int AuthUnfold::naturalHeight(const Part& part, int width) const
{
    const QWidget* child = part.child;
    if (!child)
        return 0;
    const int inner = width - _padding.left() - _padding.right();
    const int height = child->hasHeightForWidth() ? child->heightForWidth(inner) : child->sizeHint().height();
    return height + _padding.top() + _padding.bottom();
}

int AuthUnfold::heightForWidth(int width) const
{
    // The tallest share wins: natural heights of 100 and 60, both at factor 0.5, give 50 and 30,
    // so the result is 50. In place() the smaller box then sits at (50 - 30) / 2 = 10.
    double height = 0;
    for (const Part* part : _parts)
        height = std::max(height, naturalHeight(*part, width) * part->factor);
    return int(std::ceil(height));
}

QSize AuthUnfold::sizeHint() const
{
    int width = 0;
    for (const Part* part : _parts)
        width = std::max(width, part->box->sizeHint().width());
    return {width, heightForWidth(this->width() > 0 ? this->width() : width)};
}

QSize AuthUnfold::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

// Each child keeps its full height and is cut to its share from the top; the shares sit centred.
void AuthUnfold::place()
{
    const int height = heightForWidth(width());
    for (Part* part : std::as_const(_parts)) {
        const int natural = naturalHeight(*part, width());
        const int shown = int(std::ceil(natural * part->factor));
        part->box->setGeometry(0, (height - shown) / 2, width(), shown);
        if (part->child)
            part->child->setGeometry(_padding.left(), _padding.top(), width() - _padding.left() - _padding.right(),
                                     natural - _padding.top() - _padding.bottom());
    }
    updateGeometry();
}

bool AuthUnfold::eventFilter(QObject* watched, QEvent* event)
{
    // The box has no layout of its own, so a child whose content changes size is measured again
    // only through this event.
    if (event->type() == QEvent::LayoutRequest)
        place();
    return QWidget::eventFilter(watched, event);
}

void AuthUnfold::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

} // namespace qb
