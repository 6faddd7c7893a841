#include "desktop_kit/focus_outline.h"

#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_theme_scope.h"

#include <QPainter>

namespace qb {

namespace {

constexpr qreal kRingOffset = 1;

} // namespace

// Above the child, so the ring shows over what the child paints; the pointer goes through to it.
class FocusOutline::Ring : public QWidget {
public:
    explicit Ring(FocusOutline* outline) : QWidget(outline), _outline(outline)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const KitTheme* theme = _theme.theme();
        if (!theme || !_outline->isShowing())
            return;
        QPainter painter(this);
        FocusOutline::paint(painter, rect(), _outline->_shape, *theme);
    }

private:
    FocusOutline* _outline;
    KitThemeLink _theme{this};
};

FocusOutline::FocusOutline(QWidget* child, RoundedBorder shape, QWidget* parent)
    : QWidget(parent), _child(child), _shape(std::move(shape))
{
    _child->setParent(this);
    _ring = new Ring(this);
    _ring->raise();
    _focus = new KeyboardFocus(_child, [this] { _ring->update(); });
    setSizePolicy(_child->sizePolicy());
    setFocusProxy(_child);
}

bool FocusOutline::isShowing() const
{
    return _focus->visible();
}

void FocusOutline::setShape(RoundedBorder shape)
{
    _shape = std::move(shape);
    _ring->update();
}

QSize FocusOutline::sizeHint() const
{
    return _child->sizeHint();
}

QSize FocusOutline::minimumSizeHint() const
{
    return _child->minimumSizeHint();
}

void FocusOutline::paint(QPainter& painter, const QRectF& box, const RoundedBorder& shape, const KitTheme& theme)
{
    const KitFocusOutlineStyle& style = theme.focusOutlineStyle;
    RoundedBorder ring = shape;
    ring.side = BorderSide{style.color, style.width};
    ring.paint(painter, box, Qt::transparent);
    // A band of the background just inside the ring keeps it apart from a fill of its own colour (a
    // primary button, a switch that is on), where the ring alone would vanish into the fill.
    const QRectF inner = box.adjusted(style.width, style.width, -style.width, -style.width);
    const QRectF filled = inner.adjusted(kRingOffset, kRingOffset, -kRingOffset, -kRingOffset);
    if (filled.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape.path(inner).subtracted(shape.path(filled)), theme.colors.background);
    painter.restore();
}

void FocusOutline::paintOverFill(QPainter& painter, const QWidget& child, const RoundedBorder& shape)
{
    const KitTheme* theme = KitThemeScope::maybeOf(&child);
    if (theme && KeyboardFocus::shownOn(child.parentWidget()))
        paint(painter, QRectF(child.rect()), shape, *theme);
}

void FocusOutline::resizeEvent(QResizeEvent*)
{
    _child->setGeometry(rect());
    _ring->setGeometry(rect());
}

} // namespace qb
