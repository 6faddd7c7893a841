/*
 * Keeps a bar at rest near its parent's bottom edge and moves it by one number, the offset.
 * setShown() turns input on or off at once and restarts the slide; each tick passes through
 * follow() to place(), which adds the offset to a rest position worked out afresh, so a resize
 * during a slide doesn't disturb it.
 */
#include "features/shell/screens/shell_bar_layer.h"

#include "core/app/theme/app_layout.h"
#include "features/shell/screens/shell_tab_bar.h"

#include <QEasingCurve>

namespace qb {

ShellBarLayer::ShellBarLayer(ShellTabBar* bar, bool shown, QWidget* parent)
    : QWidget(parent), _bar(bar), _shown(shown), _offset(shown ? 0 : hiddenShift * ShellTabBar::barHeight),
      _padding(this, &ViewPaddingScope::paddingChanged, [this](ViewPaddingScope&) { place(); })
{
    _bar->setParent(this);
    _slide.setDuration(slideMs);
    _slide.setStartValue(0.0);
    _slide.setEndValue(1.0);
    _slide.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& progress) {
        const qreal to = _shown ? 0 : hiddenShift * ShellTabBar::barHeight;
        // Starting from 140 (2.5 × 56) and showing, eased progress 0.5 gives 70.
        follow(_from + (to - _from) * progress.toReal());
    });
    connect(&_slide, &QAbstractAnimation::finished, this, [this] {
        // A slide that ended shown must leave the layer visible.
        if (!_shown)
            hide();
    });
    reach(shown);
    setVisible(shown);
}

void ShellBarLayer::setShown(bool shown)
{
    if (shown == _shown)
        return;
    _shown = shown;
    reach(shown);
    if (shown)
        show();
    // Starts from where the bar is now, so a reversal halfway doesn't jump.
    _from = _offset;
    // start() does nothing on a running animation, hence the stop first.
    _slide.stop();
    _slide.start();
}

void ShellBarLayer::reach(bool shown)
{
    // Out of the pointer's way and the focus chain at once; hidden, so also out of the accessibility
    // tree, once it is out of sight.
    setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    setEnabled(shown);
}

void ShellBarLayer::place()
{
    const QWidget* stack = parentWidget();
    if (!stack)
        return;
    const QMarginsF padding = ViewPaddingScope::of(stack);
    const qreal left = padding.left() + sideInset;
    const qreal right = padding.right() + sideInset;
    const qreal bottom = AppLayout::bottomBarInset(padding.bottom());
    const QRectF rest(left, stack->height() - bottom - ShellTabBar::barHeight, stack->width() - left - right,
                      ShellTabBar::barHeight);
    // In a parent 800 high with an inset of 20, the bar rests at 724 and hides at 864, below the
    // edge.
    setGeometry(rest.translated(0, _offset).toRect());
    _bar->setGeometry(rect());
}

void ShellBarLayer::follow(qreal offset)
{
    _offset = offset;
    place();
}

} // namespace qb
