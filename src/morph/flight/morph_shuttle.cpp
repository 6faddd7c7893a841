/*
 * Draws one flight in the overlay and takes its keyboard and pointer input. The constructor builds
 * the content, snapshots the tag's child as the ghost and follows the flight's frameTicks. On each
 * of them buildFrame works out the frame from the controller's value and stores it in _frame,
 * _surface and _shared, which the paint methods only read. The shuttle itself paints the shadow
 * and the fill, the clipped content lies above, and Layers paints the rest on top. Nothing is
 * placed until the shuttle has a parent.
 */
#include "morph/flight/morph_shuttle.h"

#include "morph/controller/morph_controller.h"
#include "morph/flight/morph_clip_effect.h"
#include "morph/flight/morph_flight.h"
#include "morph/scope/morph_content_scopes.h"
#include "morph/shared/morph_shared_element.h"
#include "morph/shared/morph_snapshot.h"
#include "morph/shared/shared_side_scope.h"
#include "morph/skin/morph_shadow.h"
#include "platform/motion_settings.h"
#include "toolkit/content_effect.h"
#include "toolkit/overlay_host.h"
#include "toolkit/paint_clipped.h"
#include "toolkit/view_padding_scope.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <cmath>

namespace qb {

namespace {

// Pointer input reaches the surface only this far into an opening flight.
constexpr double interactiveValue = 0.85;

} // namespace

// Above the live content: the source ghost and the travelling copies inside the surface's shape, and
// the shape's border over everything.
class MorphShuttle::Layers : public QWidget {
public:
    explicit Layers(MorphShuttle* shuttle) : QWidget(shuttle), _shuttle(shuttle)
    {
        // The layers cover the whole shuttle, so without this they would take the clicks meant for
        // the content.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        _shuttle->paintLayers(painter);
    }

private:
    MorphShuttle* _shuttle;
};

MorphShuttle::MorphShuttle(std::shared_ptr<MorphFlight> flight)
    : _flight(std::move(flight)), _clip(new QWidget(this)), _clipEffect(new MorphClipEffect),
      _contentFrame(new QWidget(_clip)), _contentEffect(new ContentEffect), _layers(new Layers(this)),
      _previousFocus(QApplication::focusWidget())
{
    MorphFlight& f = *_flight;
    if (MorphTag* tag = f.tag())
        _source = tag->options();
    setFocusPolicy(Qt::StrongFocus);
    // Pointer input stays off until buildFrame sees the opening value reach 0.85.
    setAttribute(Qt::WA_TransparentForMouseEvents);

    new MorphFlightScope(_contentFrame, _flight);
    new MorphSurfaceScope(_contentFrame, f.target().surface());
    new SharedSideScope(_contentFrame, _flight, true);
    _clip->setGraphicsEffect(_clipEffect);
    _contentFrame->setGraphicsEffect(_contentEffect);
    if (QWidget* content = f.builder() ? f.builder()(f) : nullptr) {
        content->setParent(_contentFrame);
        // setParent() hides a widget, so it has to be shown again.
        content->show();
    }
    takeGhost();

    MotionSettings& motion = MotionSettings::current();
    f.controller().setDisableAnimations(motion.disableAnimations());
    connect(&motion, &MotionSettings::disableAnimationsChanged, this,
            [this](bool disable) { _flight->controller().setDisableAnimations(disable); });
    connect(&f, &MorphFlight::frameTicks, this, &MorphShuttle::buildFrame);
    // After the first frame, so the keyboard goes to a surface that is on screen, unless the content has
    // already taken it (a field focused when shown).
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!hasFocus() && !isAncestorOf(QApplication::focusWidget()))
                setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

MorphShuttle::~MorphShuttle()
{
    _flight->registry().clearSources();
    // Copied, because the members are gone by the time the queued call runs; for the same reason
    // the call is posted to qApp and not to this object.
    const QPointer<QWidget> previous = _previousFocus;
    if (!previous)
        return;
    QMetaObject::invokeMethod(
        qApp,
        [previous] {
            // The widget may have been deleted, hidden or disabled in the meantime.
            if (previous && previous->isVisible() && previous->isEnabled() && previous->focusPolicy() != Qt::NoFocus)
                previous->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void MorphShuttle::takeGhost()
{
    MorphTag* tag = _flight->tag();
    QWidget* child = tag ? tag->child() : nullptr;
    if (!child)
        return;
    SharedElementRegistry& registry = _flight->registry();
    registry.recordSources(child);
    // The copies that will travel are not part of the ghost.
    const QStringList paired = registry.pairedIds();
    QList<MorphSharedElement*> concealed;
    for (MorphSharedElement* element : child->findChildren<MorphSharedElement*>()) {
        // Elements that were concealed already are left out, so the loop at the end does not show
        // them by mistake.
        if (paired.contains(element->id()) && !element->isConcealed()) {
            element->setConcealed(true);
            concealed.append(element);
        }
    }
    _ghost = morphSnapshot(child);
    // Kept apart from the pixmap, whose size is in device pixels: at a ratio of 2, a child of
    // 200×50 can have one of 400×100.
    _ghostSize = child->size();
    for (MorphSharedElement* element : concealed)
        element->setConcealed(false);
}

void MorphShuttle::buildFrame()
{
    MorphFlight& flight = *_flight;
    // A launch of the live flight gives it a new label.
    if (const QString name = flight.label().value_or(QString()); accessibleName() != name)
        setAccessibleName(name);
    QWidget* overlay = parentWidget();
    if (!overlay)
        return;
    // Asked for every frame, so the flight follows a tag that moves meanwhile.
    flight.refreshSourceRect();
    const MorphTarget& target = flight.target();
    flight.setTargetRect(target.rectBuilder ? target.rectBuilder(QSizeF(overlay->size()), ViewPaddingScope::of(overlay))
                                            : QRectF());
    const MorphController& controller = flight.controller();
    // The value is not clamped, so a spring that overshoots 1 passes its overshoot on to the
    // frame.
    _frame = computeMorphFrame(_source.color, flight.sourceRect(), _source.shape, _source.elevation, target.color,
                               flight.targetRect(), target.shape, target.elevation, controller.value());

    const bool interactive = controller.target() >= 1 && controller.value() >= interactiveValue;
    // Equal means the attribute contradicts the wanted state, so the host is told only when that
    // state changes. While opening, 0.84 still lets the pointer through and 0.86 does not; once a
    // close sets the target to 0, the next frame lets it through again even at value 1.
    if (testAttribute(Qt::WA_TransparentForMouseEvents) == interactive) {
        setAttribute(Qt::WA_TransparentForMouseEvents, !interactive);
        if (auto* host = qobject_cast<OverlayHost*>(overlay))
            host->refreshInputArea();
    }

    const double margin = flight.shadowColor().alpha() > 0 ? morphShadowMargin(_frame.elevation) : 0;
    const QRectF placed = _frame.rect.translated(flight.appliedDragOffset()).adjusted(-margin, -margin, margin, margin);
    // Rounded outwards to whole pixels, with the remainder kept in _surface: a left edge of 100.3
    // and a margin of 24 give 76.3, so the geometry starts at 76 and the surface at 24.3 inside
    // it.
    const QRect geometry = placed.toAlignedRect();
    setGeometry(geometry);
    _surface = _frame.rect.translated(flight.appliedDragOffset() - QPointF(geometry.topLeft()));
    _layers->setGeometry(rect());
    _clip->setGeometry(rect());
    // The clip starts at the shuttle's origin, so _surface holds in its coordinates too.
    _clipEffect->setPath(_frame.shape.path(_surface));

    // The content keeps the target's layout whatever the surface's size; the spring scales and fades it.
    const QSize contentSize = flight.targetRect().size().toSize();
    // Content larger than the surface hangs over its edges and is cut by the clip: 400 wide and
    // centred in a surface 200 wide, it starts 100 to the left of it.
    const QRect content = QStyle::alignedRect(Qt::LeftToRight, target.alignment, contentSize, _surface.toRect());
    _contentFrame->setGeometry(content);
    for (QWidget* each : _contentFrame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        each->setGeometry(_contentFrame->rect());
    const bool moving = controller.isAnimating();
    // At rest scale and opacity are exactly 1, whatever the frame computed.
    _contentEffect->setScale(moving ? _frame.contentScale : 1, moving ? _frame.contentScale : 1,
                             QPointF(content.width() / 2.0, content.height() / 2.0));
    _contentEffect->setOpacity(moving ? _frame.contentOpacity : 1);

    _shared = flight.registry().buildSharedFlightLayers(controller, _frame.rect, flight.sourceRect(), _contentFrame,
                                                        flight.targetRect());
    update();
    _layers->update();
}

QRectF MorphShuttle::ghostRect() const
{
    // The tag content keeps its own layout and scales with the surface's width.
    const QSizeF source = _flight->sourceRect().size();
    // A tag 200 wide under a surface 300 wide gives 1.5, so a ghost of 200×50 becomes 300×75; with
    // a source of no width the ghost keeps its size.
    const double scale = source.width() > 0 ? _surface.width() / source.width() : 1;
    QRectF ghost(QPointF(), _ghostSize * scale);
    ghost.moveCenter(_surface.center());
    return ghost;
}

void MorphShuttle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath outline = _frame.shape.path(_surface);
    // Painted before the fill, which then covers the shadow beneath the surface.
    paintMorphShadow(painter, outline, _flight->shadowColor(), _frame.elevation);
    painter.fillPath(outline, _frame.color);
}

void MorphShuttle::paintLayers(QPainter& painter) const
{
    const QPainterPath outline = _frame.shape.path(_surface);
    paintClipped(painter, outline, [&](QPainter& layer) {
        if (!_ghost.isNull() && _frame.sourceOpacity > 0) {
            layer.setOpacity(_frame.sourceOpacity);
            layer.drawPixmap(ghostRect(), _ghost, QRectF(_ghost.rect()));
            // The travelling copies are drawn at full opacity, however faded the ghost is.
            layer.setOpacity(1);
        }
        // Their rects count from the surface's top left corner.
        for (const SharedElementRegistry::Layer& shared : _shared)
            layer.drawPixmap(shared.rect.translated(_surface.topLeft()), shared.pixmap, QRectF(shared.pixmap.rect()));
    });
    // Painted outside the clip, so the clip cannot cut into the border; the transparent fill
    // leaves the layers visible.
    if (_frame.shape.side)
        _frame.shape.paint(painter, _surface, Qt::transparent);
}

void MorphShuttle::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        _flight->close();
        event->accept();
        return;
    }
    // The base class ignores other keys, so that they go on to the parent.
    QWidget::keyPressEvent(event);
}

} // namespace qb
