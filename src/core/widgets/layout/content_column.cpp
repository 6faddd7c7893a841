/*
 * Gives a single child a limited width inside a wider column. One calculation, childRect, serves
 * both the actual placement and the height asked for a given width, so the two agree. Resizes and
 * changes of the window chrome or view padding place the child again.
 */
#include "core/widgets/layout/content_column.h"

#include "core/app/window/window_chrome_context.h"

#include <QEvent>
#include <QtMath>

namespace qb {

ContentColumn::ContentColumn(QWidget* child, bool lineInsets, QWidget* parent)
    : QWidget(parent), _child(child), _lineInsets(lineInsets),
      _chrome(this, &WindowChromeScope::changed, [this](WindowChromeScope&) { place(); }),
      _padding(this, &ViewPaddingScope::paddingChanged, [this](ViewPaddingScope&) { place(); })
{
    // A child its maker hid stays hidden until its maker shows it: the column only places it.
    const bool hidden = _child->isHidden() && _child->testAttribute(Qt::WA_WState_ExplicitShowHide);
    // Reparenting hides a widget, which is why its hidden state is read first and a child not
    // hidden on purpose is shown again.
    _child->setParent(this);
    if (!hidden)
        _child->show();
}

QMarginsF ContentColumn::lineInsetsOf(const QWidget* from, qreal width)
{
    // At 1000 wide this is (1000 − 640) / 2 = 180; at 600 it would be −20, so 16 applies. A title
    // line inset of 200 on the left alone then gives 200 and 180 at 1000 wide, leaving the child
    // 620.
    const qreal a = std::max((width - maxWidth) / 2, minInset);
    const QMarginsF span = WindowChromeContext::chromeLineSpan(from);
    return QMarginsF(std::max(a, span.left()), 0, std::max(a, span.right()), 0);
}

QRect ContentColumn::childRect(int width, int height) const
{
    if (!_lineInsets) {
        const int w = std::min(width, int(maxWidth));
        return QRect((width - w) / 2, 0, w, height);
    }
    const QMarginsF insets = lineInsetsOf(this, width);
    const int left = qRound(insets.left());
    return QRect(left, 0, std::max(0, width - left - qRound(insets.right())), height);
}

QSize ContentColumn::sizeHint() const
{
    // A widget with no size hint reports −1 by −1, which is raised to 0 here.
    const QSize hint = _child->sizeHint().expandedTo(QSize(0, 0));
    return QSize(std::min(hint.width(), int(maxWidth)), hint.height());
}

bool ContentColumn::hasHeightForWidth() const
{
    return true;
}

int ContentColumn::heightForWidth(int width) const
{
    const int childWidth = childRect(width, 0).width();
    return _child->hasHeightForWidth() ? _child->heightForWidth(childWidth) : _child->sizeHint().height();
}

void ContentColumn::place()
{
    _child->setGeometry(childRect(width(), height()));
}

void ContentColumn::resizeEvent(QResizeEvent*)
{
    place();
}

bool ContentColumn::event(QEvent* event)
{
    // The column has no QLayout to react when the child's size hint changes, so it passes the news
    // to its own parent's layout itself.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::event(event);
}

} // namespace qb
