#include "desktop_kit/focus_ring.h"

#include "desktop_kit/focus_outline.h"
#include "desktop_kit/keyboard_focus.h"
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
    return _editor ? _editor->hasFocus() : _focus && _focus->visible();
}

void FocusRing::setShape(RoundedBorder shape)
{
    _shape = std::move(shape);
    update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    if (watched == _editor && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        changed();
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
