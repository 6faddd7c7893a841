#include "desktop_kit/focus_ring.h"

#include "desktop_kit/focus_outline.h"
#include "desktop_kit/keyboard_focus.h"
#include "toolkit/last_input.h"
#include "toolkit/scroll/scroll_view.h"

#include <QEvent>
#include <QPainter>

namespace qb {

namespace {

constexpr double kScrollViewRadius = 8;

// A scroll view that is a stop itself (nothing in it takes the focus) shows the ring round its viewport.
[[maybe_unused]] const bool scrollViewRing = [] {
    ScrollView::setFocusMarking([](ScrollView* view) {
        new FocusRing(view, {RoundedBorder::Kind::roundedRectangle, kScrollViewRadius, {}});
    });
    return true;
}();

} // namespace

FocusRing::FocusRing(QWidget* watched, RoundedBorder shape) : QWidget(watched), _shape(std::move(shape))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    _focus = new KeyboardFocus(watched, [this] { changed(); });
    watched->installEventFilter(this);
    setGeometry(watched->rect());
    hide();
}

// Qt hands the focus on by Tab when the focused widget hides, also after a click: no ring then.
bool FocusRing::isShowing() const
{
    return _focus->visible() && !LastInput::byPointer(parentWidget());
}

void FocusRing::setShape(RoundedBorder shape)
{
    _shape = std::move(shape);
    update();
}

bool FocusRing::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

// Shown only with the ring, so it is out of the accessibility tree and above siblings made since.
void FocusRing::changed()
{
    setVisible(isShowing());
    if (isShowing())
        raise();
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
