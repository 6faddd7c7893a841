#include "core/widgets/tappable_area.h"

#include "core/app/theme/app_ink.h"
#include "core/app/theme/app_shapes.h"
#include "core/app/theme/app_theme_context.h"
#include "core/widgets/vibe/accessibility_hidden.h"
#include "desktop_kit/focus_outline.h"
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_accessible.h"
#include "desktop_kit/kit_theme_scope.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace qb {

namespace {

// How far a press may wander before it no longer counts as a tap.
constexpr qreal tapSlop = 18;

// What the content says: the names of its outermost named parts, in order. Its painted words are left
// out of the tree for the area to read them, so they are read from the widgets.
QStringList contentNames(QAccessibleInterface* node, const QWidget* area)
{
    QStringList names;
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child)
            continue;
        auto* widget = qobject_cast<QWidget*>(child->object());
        const auto* text = dynamic_cast<const KitReadableText*>(child->object());
        if (text && widget && !hiddenFromAccessibility(widget)) {
            if (widget->isVisibleTo(area) && !text->readableText().isEmpty())
                names.append(text->readableText());
            continue;
        }
        if (child->state().invisible)
            continue;
        const QString name = child->text(QAccessible::Name);
        if (!name.isEmpty())
            names.append(name);
        else
            names.append(contentNames(child, area));
    }
    return names;
}

} // namespace

TappableArea::TappableArea(Action onTap, QWidget* child, qreal borderRadius, std::optional<QColor> highlight,
                           bool clipped, QWidget* parent)
    : QWidget(parent), _onTap(std::move(onTap)), _child(child), _borderRadius(borderRadius),
      _highlight(std::move(highlight)), _clipped(clipped), _theme(this, &ThemeScope::themeChanged,
                                                                  [this](ThemeScope&) {
                                                                      update();
                                                                      followTapZone();
                                                                  }),
      _density(this, &AppDensityScope::densityChanged, [this](AppDensityScope&) { followTapZone(); }),
      _press(
          this, [this](PressCore::Trigger) { tap(); }, [this] { update(); }, {.slop = tapSlop}),
      _focus(new KeyboardFocus(this, [this] { update(); }))
{
    if (_child) {
        _child->setParent(this);
        _child->show();
    }
    refresh();
}

TappableArea::~TappableArea() = default;

void TappableArea::setOnTap(Action onTap)
{
    _onTap = std::move(onTap);
    refresh();
}

void TappableArea::setHighlight(std::optional<QColor> highlight)
{
    if (highlight == _highlight)
        return;
    _highlight = std::move(highlight);
    update();
}

void TappableArea::setSelected(bool selected)
{
    if (selected == _selected)
        return;
    _selected = selected;
    QAccessible::State changed;
    changed.selected = true;
    KitAccessibleControl::announceState(this, changed);
}

void TappableArea::setPadding(QMargins padding)
{
    if (padding == _padding)
        return;
    _padding = padding;
    updateGeometry();
    placeChild();
    update();
}

void TappableArea::setRingInset(qreal inset, qreal radius)
{
    _ringInset = std::pair(inset, radius);
    update();
}

void TappableArea::setBorderRadius(qreal borderRadius)
{
    if (borderRadius == _borderRadius)
        return;
    _borderRadius = borderRadius;
    update();
}

void TappableArea::refresh()
{
    _press.setActionable(tapEnabled());
    setCursor(tapEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(tapEnabled() ? Qt::TabFocus : Qt::NoFocus);
    update();
}

std::optional<QColor> TappableArea::overlay() const
{
    if (!tapEnabled() || !(isHovered() || isPressed()))
        return std::nullopt;
    if (_highlight)
        return _highlight;
    const ThemeScope* theme = _theme.get();
    if (!theme)
        return std::nullopt;
    const AppInk& ink = theme->theme()->extension<AppInk>();
    // The clipped variant keeps the hover colour while pressed.
    return isPressed() && !_clipped ? ink.pressed : ink.hover;
}

QString TappableArea::accessibleText() const
{
    return contentNames(QAccessible::queryAccessibleInterface(const_cast<TappableArea*>(this)), this)
        .join(QStringLiteral(", "));
}

void TappableArea::accessibleState(QAccessible::State& state) const
{
    state.disabled = !tapEnabled();
    state.selected = isSelected();
}

bool TappableArea::accessiblePress()
{
    _press.activate(PressCore::Trigger::accessible);
    return true;
}

bool TappableArea::showsFocusOutline() const
{
    return tapEnabled() && _focus->visible();
}

void TappableArea::tap()
{
    if (!_onTap)
        return;
    // A copy: the action may replace it, or delete this area.
    const Action action = _onTap;
    action();
}

qreal TappableArea::tapZone() const
{
    if (_density.get() || _theme.get())
        return AppThemeContext::tapZone(this);
    return qb::tapZone(AppDensity::comfortable);
}

void TappableArea::followTapZone()
{
    // A theme changes on every frame of its transition, mostly in colour only: the layout hears of a
    // change of size alone.
    const qreal zone = tapZone();
    if (zone == _tapZone)
        return;
    _tapZone = zone;
    updateGeometry();
}

QSize TappableArea::sizeHint() const
{
    if (!_child)
        return QSize(0, 0);
    const int zone = qCeil(tapZone());
    return _child->sizeHint().expandedTo(QSize(0, 0)).grownBy(_padding).expandedTo(QSize(zone, zone));
}

QSize TappableArea::minimumSizeHint() const
{
    if (!_child)
        return QSize(0, 0);
    const int zone = qCeil(tapZone());
    return _child->minimumSizeHint().expandedTo(QSize(0, 0)).grownBy(_padding).expandedTo(QSize(zone, zone));
}

QRect TappableArea::faceRect() const
{
    if (!_child)
        return {};
    // The child takes its own size within the zone (all of it in a direction where it expands), centred.
    const QSize hint = _child->sizeHint().expandedTo(QSize(0, 0)).grownBy(_padding);
    const QSizePolicy policy = _child->sizePolicy();
    const int w = policy.horizontalPolicy() & QSizePolicy::ExpandFlag ? width() : std::min(hint.width(), width());
    const int h = policy.verticalPolicy() & QSizePolicy::ExpandFlag ? height() : std::min(hint.height(), height());
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

QRect TappableArea::childRect() const
{
    return faceRect().marginsRemoved(_padding);
}

void TappableArea::placeChild()
{
    if (_child)
        _child->setGeometry(childRect());
}

bool TappableArea::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeChild();
    }
    return _press.handle(event) || QWidget::event(event);
}

void TappableArea::resizeEvent(QResizeEvent*)
{
    placeChild();
}

void TappableArea::paintEvent(QPaintEvent*)
{
    if (!_child)
        return;
    const std::optional<QColor> fill = overlay();
    const KitTheme* kit = showsFocusOutline() ? KitThemeScope::maybeOf(this) : nullptr;
    if (!fill && !kit)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = faceRect();
    const qreal radius = _clipped ? 0 : std::min({_borderRadius, area.width() / 2, area.height() / 2});
    if (fill && radius <= 0) {
        painter.fillRect(area, *fill);
    } else if (fill) {
        QPainterPath shape;
        shape.addRoundedRect(area, radius, radius);
        painter.fillPath(shape, *fill);
    }
    // The ring follows the shape of what the area stands for, also where its fill is clipped square.
    if (!kit)
        return;
    const qreal inset = _ringInset ? _ringInset->first : 0;
    const QRectF ring = area.adjusted(inset, inset, -inset, -inset);
    const qreal corner = _ringInset ? _ringInset->second : _borderRadius;
    FocusOutline::paint(painter, ring, AppShapes::of(std::min({corner, ring.width() / 2, ring.height() / 2})), *kit);
}

} // namespace qb
