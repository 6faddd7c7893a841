#include "desktop_kit/focus_ring.h"

#include "desktop_kit/focus_outline.h"
#include "desktop_kit/keyboard_focus.h"
#include "toolkit/focus_traversal.h"
#include "toolkit/scroll/scroll_cover.h"
#include "toolkit/scroll/scroll_view.h"

#include <QEvent>
#include <QPainter>

namespace qb {

namespace {

constexpr double kScrollViewRadius = 8;
constexpr int kScrollViewInset = 4;

// A scroll view that is a stop itself (nothing in it takes the focus) shows the ring round the part of its
// viewport that nothing covers (a pinned header, a bar), set in from its edges: a view that reaches the
// window's edges would otherwise draw the ring along them, as if it framed the window. A view that is no
// stop (its rows are, or it takes no Tab) is a container, whatever left the focus on it: no ring goes round
// a pane.
[[maybe_unused]] const bool scrollViewRing = [] {
    ScrollView::setFocusMarking([](ScrollView* view) {
        auto* ring = new FocusRing(view, {RoundedBorder::Kind::roundedRectangle, kScrollViewRadius, {}});
        ring->setShownOnlyWhile([view] { return FocusTraversal::takesTab(view); });
        ring->setPlacement([view] {
            const QMargins covered = ScrollCover::insetsOver(*view, QRectF(view->rect())).toMargins();
            return view->rect().marginsRemoved(covered).adjusted(kScrollViewInset, kScrollViewInset, -kScrollViewInset,
                                                                 -kScrollViewInset);
        });
    });
    return true;
}();

} // namespace

FocusRing::FocusRing(QWidget* watched, RoundedBorder shape) : FocusRing(watched, std::move(shape), nullptr)
{
    _focus = new KeyboardFocus(watched, [this] { changed(); });
}

FocusRing::FocusRing(QWidget* surface, RoundedBorder shape, QWidget* editor)
    : QWidget(surface), _shape(std::move(shape)), _editor(editor)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    surface->installEventFilter(this);
    if (editor)
        editor->installEventFilter(this);
    setGeometry(surface->rect());
    hide();
}

FocusRing* FocusRing::whileEditing(QWidget* surface, QWidget* editor, RoundedBorder shape)
{
    auto* ring = new FocusRing(surface, std::move(shape), editor);
    ring->changed();
    return ring;
}

bool FocusRing::isShowing() const
{
    const bool focused = _editor ? _editor->hasFocus() : _focus && _focus->visible();
    return focused && (!_onlyWhile || _onlyWhile());
}

void FocusRing::setShownOnlyWhile(std::function<bool()> stands)
{
    _onlyWhile = std::move(stands);
    changed();
}

void FocusRing::setShape(RoundedBorder shape)
{
    _shape = std::move(shape);
    update();
}

void FocusRing::setPlacement(std::function<QRect()> place)
{
    _placement = std::move(place);
    this->place();
}

void FocusRing::place()
{
    setGeometry(_placement ? _placement() : parentWidget()->rect());
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    if (watched == _editor && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        changed();
    return false;
}

// Shown only with the ring, so it is out of the accessibility tree and above siblings made since.
void FocusRing::changed()
{
    if (isShowing()) {
        place();
        raise();
    }
    setVisible(isShowing());
}

void FocusRing::paintEvent(QPaintEvent*)
{
    const KitTheme* theme = _theme.theme();
    if (!theme || !isShowing())
        return;
    QPainter painter(this);
    FocusOutline::paint(painter, rect(), _shape, *theme);
}

} // namespace qb
