#include "desktop_kit/kit_button.h"

#include "desktop_kit/focus_outline.h"
#include "desktop_kit/kit_text.h"

#include <QEvent>
#include <QPainter>
#include <QtMath>

namespace qb {

namespace {

const KitButtonColors& colorsOf(const KitButtonStyle& style, KitButton::Variant variant)
{
    switch (variant) {
    case KitButton::Variant::primary:
        return style.primary;
    case KitButton::Variant::outline:
        return style.outline;
    case KitButton::Variant::ghost:
        return style.ghost;
    case KitButton::Variant::destructive:
        return style.destructive;
    }
    return style.primary;
}

int hintWidth(const QWidget* view)
{
    return view && !view->isHidden() ? view->sizeHint().width() : 0;
}

} // namespace

KitButton::KitButton(Variant variant, QWidget* label, QWidget* parent) : KitPressable(parent), _variant(variant)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    adopt(_label, label);
}

KitButton::KitButton(Variant variant, const QString& text, QWidget* parent)
    : KitButton(variant, new KitText(text, [](const KitTheme& theme) { return theme.buttonStyle.label; }), parent)
{
    static_cast<KitText*>(_label.data())->setAlignment(Qt::AlignCenter);
}

void KitButton::setVariant(Variant variant)
{
    _variant = variant;
    update();
}

void KitButton::setLabel(QWidget* label)
{
    delete _label.data();
    adopt(_label, label);
}

void KitButton::setLeading(QWidget* view)
{
    delete _leading.data();
    adopt(_leading, view);
}

void KitButton::setTrailing(QWidget* view)
{
    delete _trailing.data();
    adopt(_trailing, view);
}

void KitButton::adopt(QPointer<QWidget>& slot, QWidget* view)
{
    slot = view;
    if (view) {
        view->setParent(this);
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        view->show();
    }
    updateGeometry();
    relayout();
}

const KitButtonStyle* KitButton::style() const
{
    const KitTheme* theme = _theme.theme();
    return theme ? &theme->buttonStyle : nullptr;
}

KitButton::Look KitButton::look(const KitTheme& theme) const
{
    const KitButtonColors& c = colorsOf(theme.buttonStyle, _variant);
    // Without a fill of its own a button sits on someone else's surface (a toast, a primary card) and
    // takes that surface's foreground.
    const QColor foreground =
        c.fill.alpha() == 0 ? inheritedForeground(this, theme).value_or(c.foreground) : c.foreground;
    if (!isEnabled())
        return {theme.colors.disable(c.fill), theme.colors.disable(c.border), theme.colors.disable(foreground)};
    const QColor fill = isPressed() ? c.pressedFill : isHovered() ? c.hoveredFill : c.fill;
    return {fill, c.border, foreground};
}

QSize KitButton::sizeHint() const
{
    const KitButtonStyle* s = style();
    if (!s)
        return QSize(0, 0);
    const int height = qCeil(s->height);
    if (_square)
        return QSize(height, height);
    int width = qCeil(2 * s->horizontalPadding) + hintWidth(_label);
    for (const QWidget* side : {_leading.data(), _trailing.data()}) {
        if (const int w = hintWidth(side))
            width += w + qCeil(s->gap);
    }
    return QSize(width, height);
}

QSize KitButton::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    if (_square)
        return hint;
    return QSize(hint.width() - hintWidth(_label), hint.height());
}

void KitButton::setSquare(bool square)
{
    _square = square;
    setSizePolicy(square ? QSizePolicy::Fixed : QSizePolicy::Preferred, QSizePolicy::Fixed);
    updateGeometry();
    relayout();
}

void KitButton::relayout()
{
    const KitButtonStyle* s = style();
    if (!s)
        return;
    const qreal padding = _square ? 0 : s->horizontalPadding;
    const qreal room = width() - 2 * padding;
    const int leading = hintWidth(_leading);
    const int trailing = hintWidth(_trailing);
    const qreal sides = leading + trailing + (leading ? s->gap : 0) + (trailing ? s->gap : 0);
    const qreal label = std::clamp(qreal(hintWidth(_label)), 0.0, std::max(0.0, room - sides));
    qreal x = padding + (room - sides - label) / 2;
    const auto place = [&](QWidget* view, qreal w) {
        const int h = std::min(view->sizeHint().height(), height());
        view->setGeometry(qRound(x), (height() - h) / 2, qRound(w), h);
        x += w + s->gap;
    };
    if (leading)
        place(_leading, leading);
    if (_label)
        place(_label, label);
    if (trailing)
        place(_trailing, trailing);
}

void KitButton::paintEvent(QPaintEvent*)
{
    const KitTheme* theme = _theme.theme();
    if (!theme)
        return;
    QPainter painter(this);
    const Look now = look(*theme);
    const RoundedBorder shape{RoundedBorder::Kind::roundedSuperellipse, theme->buttonStyle.radius,
                              now.border.alpha() ? std::optional(BorderSide{now.border, 1}) : std::nullopt};
    shape.paint(painter, rect(), now.fill);
    if (showsFocusRing())
        FocusOutline::paint(painter, rect(), shape, *theme);
}

// A view whose size hint changes (a new text, a cross-fade between labels) asks its parent for a new
// layout: the button has no layout of its own and places its views again.
bool KitButton::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        relayout();
    }
    return KitPressable::event(event);
}

void KitButton::resizeEvent(QResizeEvent*)
{
    relayout();
}

QString KitButton::accessibleText() const
{
    if (const auto* text = qobject_cast<const KitText*>(_label.data()))
        return text->text();
    return _label ? _label->accessibleName() : QString();
}

} // namespace qb
