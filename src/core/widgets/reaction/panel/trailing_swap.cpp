/*
 * Stacks its views at the full size of the box and exchanges two of them on one clock from 0 to 1.
 * showView records the incoming and the leaving key and starts the clock; step turns its value
 * into both opacities and, at 1, hides the view that left.
 */
#include "core/widgets/reaction/panel/trailing_swap.h"

#include "toolkit/content_effect.h"

#include <QEasingCurve>
#include <utility>

namespace qb {

namespace {

void setOpacity(QWidget* view, double opacity)
{
    // The cast holds because addView gives each view a ContentEffect before storing it.
    static_cast<ContentEffect*>(view->graphicsEffect())->setOpacity(opacity);
}

} // namespace

TrailingSwap::TrailingSwap(QWidget* parent) : QWidget(parent)
{
    _fade.setDuration(int(duration.count()));
    _fade.setStartValue(0.0);
    _fade.setEndValue(1.0);
    connect(&_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& t) { step(t.toDouble()); });
    connect(&_fade, &QVariantAnimation::finished, this, [this] { step(1); });
}

void TrailingSwap::addView(const QString& key, QWidget* view)
{
    view->setParent(this);
    view->setGraphicsEffect(new ContentEffect(view));
    view->hide();
    _views.insert(key, view);
    updateGeometry();
}

void TrailingSwap::showView(const QString& key, bool animated)
{
    if (key == _key) {
        if (!animated && isSwapping()) {
            _fade.stop();
            step(1);
        }
        return;
    }
    QWidget* incoming = _views.value(key);
    // An unknown key changes nothing: the current view stays.
    if (!incoming)
        return;
    const bool first = _key.isEmpty();
    _leaving = std::exchange(_key, key);
    // Undoes the input block set when this view last left.
    incoming->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    incoming->show();
    incoming->raise();
    if (QWidget* outgoing = _views.value(_leaving))
        outgoing->setAttribute(Qt::WA_TransparentForMouseEvents);
    _fade.stop();
    if (first || !animated)
        step(1);
    else
        _fade.start();
}

void TrailingSwap::step(double t)
{
    if (QWidget* incoming = _views.value(_key))
        setOpacity(incoming, QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t));
    QWidget* outgoing = _views.value(_leaving);
    if (!outgoing)
        return;
    // The two curves mirror each other, so the opacities add up to 1: at t = 0.5 they are 0.875
    // and 0.125.
    setOpacity(outgoing, QEasingCurve(QEasingCurve::InCubic).valueForProgress(1 - t));
    if (t >= 1) {
        outgoing->hide();
        _leaving.clear();
    }
}

QSize TrailingSwap::sizeHint() const
{
    QSize widest;
    for (const QWidget* view : _views)
        widest = widest.expandedTo(view->sizeHint());
    // Covers the hidden views too, so a swap doesn't alter the hint.
    return widest;
}

void TrailingSwap::resizeEvent(QResizeEvent*)
{
    for (QWidget* view : std::as_const(_views))
        view->setGeometry(QRect(QPoint(0, 0), size()));
}

} // namespace qb
