/*
 * Reparents the back button and the trailing controls to the row's own parent, then positions them
 * by hand along the window chrome line. Guarded pointers let place() and covered() skip controls
 * deleted elsewhere.
 */
#include "core/widgets/scroll/floating_top_controls.h"

#include "core/app/window/window_chrome_context.h"

namespace qb {

namespace {

constexpr int kGap = 8;
constexpr double kBelowLine = 8.0;

} // namespace

FloatingTopControls::FloatingTopControls(QWidget* backButton, QList<QWidget*> trailing, QWidget* parent)
    : QWidget(parent), _back(backButton)
{
    // The row itself is a frame: clicks between the controls reach the content below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A sibling of the row, not its child: a widget transparent for mouse events shuts its
    // children off from them too.
    if (backButton)
        backButton->setParent(parent);
    for (QWidget* view : trailing) {
        view->setParent(parent);
        _trailing.append(view);
    }
}

void FloatingTopControls::place(const QRect& area)
{
    const QMarginsF span = WindowChromeContext::chromeLineSpan(this);
    const int top = area.top() + int(std::lround(WindowChromeContext::chromeLineTop(this) + kBelowLine));
    const int left = area.left() + int(std::lround(span.left()));
    // An exclusive end: QRect::right() is the last pixel inside, 799 for a width of 800 from 0.
    const int right = area.right() + 1 - int(std::lround(span.right()));
    setGeometry(left, top, std::max(0, right - left), 0);
    if (_back) {
        _back->setGeometry(QRect(QPoint(left, top), _back->sizeHint()));
        _back->raise();
    }
    int end = right;
    // Runs backwards from the end: with right = 788 and widths 30 and 40, the last view starts at
    // 748, end becomes 740, and the first starts at 710.
    for (auto it = _trailing.crbegin(); it != _trailing.crend(); ++it) {
        QWidget* view = *it;
        if (!view)
            continue;
        const QSize size = view->sizeHint();
        view->setGeometry(end - size.width(), top, size.width(), size.height());
        view->raise();
        end -= size.width() + kGap;
    }
}

QList<QRect> FloatingTopControls::covered() const
{
    QList<QRect> covered;
    if (_back && !_back->isHidden())
        covered.append(_back->geometry());
    for (const QPointer<QWidget>& view : _trailing)
        if (view && !view->isHidden())
            covered.append(view->geometry());
    return covered;
}

} // namespace qb
