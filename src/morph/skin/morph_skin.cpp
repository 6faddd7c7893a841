/*
 * Draws a list of pieces as one liquid surface and keeps their child widgets in place over it.
 * setPieces() stores the pieces, adopts their children and subscribes to their channels and
 * flights; from then on a channel change or a flight's tick places the children again and
 * repaints. Painting resolves the pieces against their flights, adds blobs for those in the air
 * and hands it all to the surface. Children under a scale are hidden from Qt's own mouse delivery,
 * so the skin finds them through their transform and forwards the events itself.
 */
#include "morph/skin/morph_skin.h"

#include "morph/controller/morph_controller.h"
#include "morph/flight/morph_flight.h"
#include "morph/frame/morph_flight_geometry.h"
#include "morph/frame/morph_landing_bump.h"
#include "morph/liquid_field/liquid_connectivity.h"
#include "morph/scope/morph_scope.h"
#include "morph/scope/morph_tag.h"
#include "morph/skin/morph_shadow.h"
#include "morph/theme/morph_theme.h"
#include "toolkit/content_effect.h"

#include <QCoroTask>

#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace qb {

namespace {

// Without a morph theme.
constexpr double fallbackK = 24;
constexpr double fallbackCell = 6;
constexpr double fallbackMinCell = 2;
const QColor fallbackShadow(0, 0, 0, 153);

// Indexes `b` by the length of `a`, so both must be equally long; setPieces() asks sameGeometry()
// first, which compares the sizes.
bool sameTints(const QList<MorphPiece>& a, const QList<MorphPiece>& b)
{
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].tint != b[i].tint)
            return false;
    }
    return true;
}

bool sameGeometry(const QList<MorphPiece>& a, const QList<MorphPiece>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!a[i].geometryEquals(b[i]))
            return false;
    }
    return true;
}

} // namespace

MorphSkin::MorphSkin(QWidget* parent) : MorphSkin(parent, Limits{})
{
}

MorphSkin::MorphSkin(QWidget* parent, Limits limits)
    : QWidget(parent), _limits(limits),
      _theme(this, &ThemeScopeBase::themeChanged, [this](ThemeScopeBase&) { update(); }),
      _scopeLink(this, &MorphScope::tagsChanged, [this](MorphScope&) { currentScope(); })
{
}

// Drops the connections and the held flights while the members their handlers use still exist.
MorphSkin::~MorphSkin()
{
    attachScope(nullptr);
}

void MorphSkin::setPieces(QList<MorphPiece> pieces)
{
    // Compared before the exchange below, while _pieces still holds the old list.
    const bool geometryChanged = !sameGeometry(_pieces, pieces);
    const bool tintsChanged = geometryChanged || !sameTints(_pieces, pieces);
    // The old list lives to the end of this call: adoptChildren() finds the dropped children in
    // it, and its channels stay alive while their subscriptions are taken down.
    const QList<MorphPiece> previous = std::exchange(_pieces, std::move(pieces));
    // Runs before syncTags(), which fills in the tags made here, and before the raising and
    // placing, which look those tags up.
    const bool childrenChanged = adoptChildren(previous);
    syncTags();
    if (geometryChanged) {
        syncChannelSubscriptions();
        syncFlightSubscriptions();
    }
    if (geometryChanged || childrenChanged) {
        // Later pieces are drawn above earlier ones.
        for (qsizetype i = 0; i < _pieces.size(); ++i) {
            if (QWidget* slot = slotAt(i))
                slot->raise();
        }
        placeChildren();
    }
    if (geometryChanged)
        updateGeometry();
    // A geometry change counts as a tint change too, so this one test covers both.
    if (tintsChanged)
        update();
}

void MorphSkin::setExtraMasses(QList<MorphMass> masses)
{
    _extraMasses = std::move(masses);
    update();
}

void MorphSkin::setCell(std::optional<double> cell)
{
    if (cell == _cell)
        return;
    _cell = cell;
    update();
}

void MorphSkin::setColor(const QColor& color)
{
    if (color == _color)
        return;
    _color = color;
    // The tags carry a copy of the skin's colour and would keep the old one.
    syncTags();
    update();
}

void MorphSkin::setStroke(const MorphStroke& stroke)
{
    if (stroke == _stroke)
        return;
    _stroke = stroke;
    syncTags();
    update();
}

void MorphSkin::setElevation(double elevation)
{
    if (elevation == _elevation)
        return;
    // Nothing handed to the tags depends on the elevation, so a repaint is enough.
    _elevation = elevation;
    update();
}

QColor MorphSkin::shadowColor() const
{
    const MorphTheme* theme = MorphTheme::maybeOf(this);
    return theme ? theme->shadowColor : fallbackShadow;
}

MorphSkinSurface::Settings MorphSkin::settings() const
{
    const MorphTheme* theme = MorphTheme::maybeOf(this);
    // The skin's own cell wins over the theme's, and the theme's over the fallback.
    const double styleCell = theme ? theme->skinStyle.cell : fallbackCell;
    // No operation changes the links yet, so their revision stays 0.
    return {theme ? theme->skinStyle.k : fallbackK, _cell.value_or(styleCell), _color, _stroke, 0};
}

// Attaches when the scope found differs from the one in use, so repeated calls, as from each
// paint, cost a lookup.
MorphScope* MorphSkin::currentScope()
{
    MorphScope* scope = _scopeLink.get();
    if (scope != _scope)
        attachScope(scope);
    return scope;
}

// Drops all that came from the old scope, then follows the new one. Ticks are disconnected before
// _held lets the flights go, since _ticks is keyed by their bare pointers.
void MorphSkin::attachScope(MorphScope* scope)
{
    disconnect(_launches);
    for (const QMetaObject::Connection& tick : std::as_const(_ticks))
        disconnect(tick);
    _ticks.clear();
    _held.clear();
    _fellowships.clear();
    // Set before syncing, because flightFor() looks flights up through _scope.
    _scope = scope;
    if (!scope)
        return;
    _launches = connect(&scope->lastLaunched(), &Notifier::changed, this, [this] {
        syncFlightSubscriptions();
        update();
    });
    syncFlightSubscriptions();
    update();
}

// The pointer returned carries no ownership; whoever keeps it past the current call needs a hold
// of its own, as _held gives. A finished flight counts as none.
MorphFlight* MorphSkin::flightFor(const MorphPiece& piece) const
{
    if (!_scope)
        return nullptr;
    const auto flight = _scope->liveFlightOf(piece.id);
    return flight && !flight->finished() ? flight.get() : nullptr;
}

// A piece whose flight is airborne is marked not visible, as flightBlobs() may stand in for it;
// one whose flight has come down is visible with the bump in its rect; one without a flight is
// taken as it is. The entries point into _pieces, so they are good until that list changes.
QList<ResolvedPiece> MorphSkin::resolvePieces() const
{
    QList<ResolvedPiece> resolved;
    resolved.reserve(_pieces.size());
    for (const MorphPiece& piece : _pieces) {
        MorphFlight* flight = flightFor(piece);
        const QRectF rect = piece.effectiveRect();
        if (flight && flight->isAirborne())
            resolved.append({&piece, rect, false, flight});
        else if (flight)
            resolved.append(
                {&piece, morphBumpedRect(rect, flight->impactAxis(), flight->controller().value()), true, flight});
        else
            resolved.append({&piece, rect, true, nullptr});
    }
    return resolved;
}

// Makes a mass for each airborne piece that still hangs together with the skin, in the skin's
// coordinates. The rect follows the controller's value and the drag, and _blobRects keeps the
// rects of the masses in the same order.
QList<MorphMass> MorphSkin::flightBlobs(const QList<ResolvedPiece>& resolved, double k)
{
    _blobRects.clear();
    QList<MorphMass> blobs;
    std::optional<QPointF> origin;
    for (const ResolvedPiece& each : resolved) {
        MorphFlight* flight = each.flight;
        if (!flight || !flight->isAirborne())
            continue;
        if (!origin)
            origin = mapToGlobal(QPointF(0, 0));
        const QWidget* overlay = flight->overlay();
        // From the overlay's coordinates to the skin's: with the overlay at global (0, 0) and the
        // skin at (200, 100), `d` is (-200, -100) and a target at (250, 130) lands at (50, 30).
        const QPointF d = (overlay ? overlay->mapToGlobal(QPointF(0, 0)) : QPointF()) - *origin;
        // A null source rect falls back to the piece's own place, and a null target rect to the
        // source, so the blob then has the same rect at both ends.
        const QRectF source = flight->sourceRect().isNull() ? each.rect : flight->sourceRect().translated(d);
        const QRectF target = flight->targetRect().isNull() ? source : flight->targetRect().translated(d);
        const RoundedBorder sourceShape =
            flight->tag() ? flight->tag()->options().shape
                          : RoundedBorder{RoundedBorder::Kind::roundedRectangle, each.piece->radius, std::nullopt};
        const MorphController& controller = flight->controller();
        const MorphFlightGeometry geometry =
            morphFlightGeometry(source, sourceShape, target, flight->target().shape, controller.value());
        const QRectF rect = geometry.rect.translated(flight->appliedDragOffset());
        const double r0 = geometry.sourceRadius.value_or(each.piece->radius);
        const double r1 = geometry.targetRadius.value_or(r0);
        const double half = std::min(rect.width(), rect.height()) / 2;
        const double r = r0 + (r1 - r0) * controller.progress();
        // An infinite radius can make `r` NaN, as infinity minus infinity or infinity times 0, and
        // std::clamp would pass NaN on. Half the shorter side stands in, which is also where an
        // infinite `r` is clamped.
        const double radius = std::isnan(r) ? half : std::clamp(r, 0.0, half);
        const QSet<QString> fellows = _fellowships.value(flight);
        // Nearness alone is not enough: the neighbour must have been a fellow at launch, so a blob
        // passing a piece it was not connected to does not join it. Once it is farther than `k`
        // from its visible fellows it leaves the field.
        const bool joined = std::any_of(resolved.cbegin(), resolved.cend(), [&](const ResolvedPiece& other) {
            return other.visible && fellows.contains(other.piece->id) && liquidGapDistance(other.rect, rect) <= k;
        });
        if (joined) {
            blobs.append({rect, radius});
            _blobRects.append(rect);
        }
    }
    return blobs;
}

// The ids of the pieces that were connected to the flight's piece, by label: with labels 0, 0, 1
// and the first piece flying, the second is its one fellow. Empty when no piece has the flight's
// id.
QSet<QString> MorphSkin::launchFellowship(const MorphFlight& flight, double k) const
{
    QList<QRectF> rects;
    rects.reserve(_pieces.size());
    qsizetype flying = -1;
    for (const MorphPiece& piece : _pieces) {
        if (piece.id == flight.tagId())
            flying = rects.size();
        // One rect for each piece, in order, so that a label's index is also the piece's index.
        rects.append(piece.effectiveRect());
    }
    QSet<QString> fellows;
    if (flying < 0)
        return fellows;
    const QList<int> labels = liquidConnectivityLabels(rects, k);
    for (qsizetype i = 0; i < _pieces.size(); ++i) {
        if (i != flying && labels[i] == labels[flying])
            fellows.insert(_pieces[i].id);
    }
    return fellows;
}

// Brings the subscriptions in line with the flights the pieces have now. A flight new to the skin
// gets its fellowship, its tick connection, a shared hold and a watch on its end; ticks of flights
// that no piece has any more are dropped.
void MorphSkin::syncFlightSubscriptions()
{
    QSet<MorphFlight*> live;
    for (const MorphPiece& piece : std::as_const(_pieces)) {
        MorphFlight* flight = flightFor(piece);
        if (!flight)
            continue;
        live.insert(flight);
        if (_ticks.contains(flight))
            continue;
        // Worked out once, when the flight is first seen, and kept: later moves of the pieces do
        // not change who its fellows are.
        if (!_fellowships.contains(flight))
            _fellowships.insert(flight, launchFellowship(*flight, settings().k));
        _ticks.insert(flight, connect(flight, &MorphFlight::frameTicks, this, [this] {
                          placeChildren();
                          update();
                      }));
        // A flight can lose its tick connection below and get it back later while still held; its
        // end is then already watched and must not be watched twice.
        if (_held.contains(flight))
            continue;
        // Keeps the flight alive until onFlightDone() or a change of scope, so the bare pointers
        // used as keys stay valid.
        _held.insert(flight, flight->shared_from_this());
        // Weak, so the callback itself does not prolong the flight.
        const std::weak_ptr<MorphFlight> watched = flight->shared_from_this();
        // Guarded by the skin: a skin gone before the flight is done hears nothing.
        QCoro::connect(flight->done(), this, [this, watched] {
            // A flight let go by attachScope() in the meantime is no longer in _held, and its end
            // is ignored.
            if (const auto done = watched.lock(); done && _held.value(done.get()) == done)
                onFlightDone(done.get());
        });
    }
    for (auto it = _ticks.begin(); it != _ticks.end();) {
        if (live.contains(it.key())) {
            ++it;
            continue;
        }
        // The fellowship and the hold stay, since the flight may still be under way;
        // onFlightDone() clears them.
        disconnect(it.value());
        it = _ticks.erase(it);
    }
}

void MorphSkin::onFlightDone(MorphFlight* flight)
{
    // The tick may already be gone; take() then gives an empty connection, and disconnecting that
    // does nothing.
    disconnect(_ticks.take(flight));
    _fellowships.remove(flight);
    // The caller's own shared pointer still owns the flight, so dropping the hold cannot destroy
    // it during this call.
    _held.remove(flight);
    placeChildren();
    update();
}

void MorphSkin::paintEvent(QPaintEvent*)
{
    // The tracer's limits are read from the theme at the first paint and stay with the surface,
    // while settings() is read anew at each paint.
    if (!_surface) {
        const MorphTheme* theme = MorphTheme::maybeOf(this);
        _surface.emplace(
            LiquidTracer::Limits{theme ? double(theme->skinStyle.minCell) : fallbackMinCell, _limits.sampleBudget});
    }
    // May replace _scope, so it comes before the pieces are resolved against their flights.
    currentScope();
    const MorphSkinSurface::Settings paint = settings();
    const QList<ResolvedPiece> resolved = resolvePieces();
    const QList<MorphMass> blobs = flightBlobs(resolved, paint.k);
    QPainter painter(this);
    if (_elevation > 0) {
        // Drawn whole, under the fill too, so a translucent fill shows it as a transparent occluder would.
        painter.setRenderHint(QPainter::Antialiasing);
        paintMorphShadow(painter, _surface->path(paint, resolved, _extraMasses, blobs), shadowColor(), _elevation);
    }
    _surface->paint(painter, paint, resolved, _extraMasses, blobs);
}

// Brings the children under the skin, or under a tag of the skin's for pieces with `autoTag`, and
// removes those the new list no longer names. True when a child or tag was added, brought in or
// removed, so the caller restacks and places them.
bool MorphSkin::adoptChildren(const QList<MorphPiece>& previous)
{
    bool changed = false;
    QSet<QWidget*> kept;
    for (const MorphPiece& piece : std::as_const(_pieces)) {
        QWidget* child = piece.child;
        if (!child)
            continue;
        kept.insert(child);
        // A tag destroyed elsewhere reads as null here and is made again.
        QPointer<MorphTag> tag = _tags.value(child);
        if (piece.autoTag && !tag) {
            // Made with the skin's look at once; syncTags keeps it current.
            _tags.insert(child, new MorphTag({.id = piece.id}, child, this));
            _tags.value(child)->show();
            changed = true;
            continue;
        }
        if (piece.autoTag)
            continue;
        if (tag) {
            // Moved out first, because deleting the tag would delete the child inside it.
            child->setParent(this);
            delete _tags.take(child).data();
        }
        if (child->parentWidget() != this) {
            child->setParent(this);
            // setParent() hides a widget, so it has to be shown again.
            child->show();
            changed = true;
        }
    }
    for (const MorphPiece& piece : previous) {
        // Matched by child and not by piece, so a child that moved to another piece survives.
        if (!piece.child || kept.contains(piece.child))
            continue;
        QWidget* gone = piece.child;
        // The tag is removed in the child's place and takes the child with it.
        if (const QPointer<MorphTag> tag = _tags.take(gone))
            gone = tag;
        _routed.remove(gone);
        gone->hide();
        // The skin deletes the children it drops, so a caller must not use them again. Deferred,
        // since the call may come from one of the child's own handlers.
        gone->deleteLater();
        changed = true;
    }
    return changed;
}

void MorphSkin::syncTags()
{
    // The tag stands for the piece's surface: its shape with the contour's colour, the skin's colour, and
    // no bump of its own, since the skin bumps the piece.
    for (const MorphPiece& piece : std::as_const(_pieces)) {
        MorphTag* tag = piece.autoTag && piece.child ? _tags.value(piece.child).data() : nullptr;
        if (!tag)
            continue;
        tag->setOptions({piece.id,
                         {RoundedBorder::Kind::roundedRectangle, piece.radius, BorderSide{_stroke.color, 1}},
                         _color,
                         0,
                         0,
                         0});
    }
}

// The widget that stands directly in the skin for a piece: its tag with `autoTag`, otherwise the
// child itself. Null when the piece has no child or its tag is gone.
QWidget* MorphSkin::slotAt(qsizetype index) const
{
    const MorphPiece& piece = _pieces.at(index);
    if (!piece.child)
        return nullptr;
    if (piece.autoTag)
        return _tags.value(piece.child);
    return piece.child;
}

void MorphSkin::placeChildren()
{
    for (qsizetype i = 0; i < _pieces.size(); ++i) {
        const MorphPiece& piece = _pieces[i];
        QWidget* child = slotAt(i);
        if (!child)
            continue;
        // Laid out at the piece's size; the channel's offset and a landing bump move it, and their scales
        // show through the child's effect, about the child's centre.
        const MorphPieceChannel& channel = *piece.channel;
        QPointF offset = channel.offset();
        double sx = channel.scaleX();
        double sy = channel.scaleY();
        // The bump applies while landing; it adds to the channel's offset and multiplies its
        // scales, so a channel scale of 0.5 under a bump of 1.1 shows as 0.55.
        if (const MorphFlight* flight = flightFor(piece); flight && flight->isLanding()) {
            const MorphLandingBump bump = morphLandingBump(flight->impactAxis(), piece.bumpDistance, piece.bumpAmount,
                                                           flight->controller().value());
            offset += bump.offset;
            sx *= bump.scaleX;
            sy *= bump.scaleY;
        }
        // Rounded to whole pixels, and without the scale, so a scale change does not lay the child
        // out again.
        child->setGeometry(piece.rect.translated(offset).toRect());
        // Qt finds widgets by their geometry, which the effect's scale does not alter, so a scaled
        // child gets its mouse events through the skin.
        setRouted(child, sx != 1 || sy != 1);
        auto* effect = qobject_cast<ContentEffect*>(child->graphicsEffect());
        // No effect is made until a scale calls for one; an existing one goes on and is set back
        // to 1 below.
        if (!effect && sx == 1 && sy == 1)
            continue;
        if (!effect) {
            effect = new ContentEffect;
            child->setGraphicsEffect(effect);
        }
        // The centre comes from the size just set, so this must follow setGeometry().
        effect->setScale(sx, sy, QPointF(child->width() / 2.0, child->height() / 2.0));
    }
}

// One connection for each channel, even when several pieces share it; channels that no piece uses
// any more are disconnected.
void MorphSkin::syncChannelSubscriptions()
{
    QSet<const MorphPieceChannel*> wanted;
    for (const MorphPiece& piece : std::as_const(_pieces)) {
        const MorphPieceChannel* channel = piece.channel.get();
        wanted.insert(channel);
        if (!_channels.contains(channel)) {
            _channels.insert(channel, connect(channel, &MorphPieceChannel::changed, this, [this] {
                                 placeChildren();
                                 update();
                             }));
        }
    }
    for (auto it = _channels.begin(); it != _channels.end();) {
        if (wanted.contains(it.key())) {
            ++it;
            continue;
        }
        disconnect(it.value());
        it = _channels.erase(it);
    }
}

// From the child's own coordinates to the skin's, effect first and position second: for a child 40
// wide at x 100, scaled 0.5 about its centre, local x 0 goes to 10 and then to 110.
QTransform MorphSkin::childTransform(qsizetype index) const
{
    const QWidget* child = slotAt(index);
    if (!child)
        return {};
    QTransform transform = QTransform::fromTranslate(child->x(), child->y());
    if (const auto* effect = qobject_cast<const ContentEffect*>(child->graphicsEffect()))
        transform = effect->transform() * transform;
    return transform;
}

// Goes from the last piece back, since later pieces lie on top, and gives the innermost widget
// under the point as it is shown, scale included.
QWidget* MorphSkin::hitTestChildren(QPointF position) const
{
    for (qsizetype i = _pieces.size() - 1; i >= 0; --i) {
        QWidget* child = slotAt(i);
        // A child transparent to the mouse is passed over, unless the skin itself made it so
        // through setRouted().
        if (!child || !child->isVisibleTo(this) ||
            (child->testAttribute(Qt::WA_TransparentForMouseEvents) && !_routed.contains(child)))
            continue;
        bool invertible = false;
        // A scale of 0 has no inverse: such a child covers no area and cannot be hit.
        const QTransform inverse = childTransform(i).inverted(&invertible);
        if (!invertible)
            continue;
        const QPointF local = inverse.map(position);
        if (!QRectF(QPointF(), child->size()).contains(local))
            continue;
        QWidget* inner = child->childAt(local.toPoint());
        return inner ? inner : child;
    }
    return nullptr;
}

// Switches a slot between Qt's delivery and the skin's. _routed remembers which slots the skin
// made transparent, so switching back does not touch the others.
void MorphSkin::setRouted(QWidget* slot, bool routed)
{
    if (routed == _routed.contains(slot))
        return;
    // A slot its owner made transparent stays so.
    if (routed && slot->testAttribute(Qt::WA_TransparentForMouseEvents))
        return;
    if (routed)
        _routed.insert(slot);
    else
        _routed.remove(slot);
    slot->setAttribute(Qt::WA_TransparentForMouseEvents, routed);
}

// Sends a copy of the event to `target` with the position undone through the slot's transform, and
// tells whether it was taken below the skin.
bool MorphSkin::forward(QMouseEvent* event, QWidget* target, QPointF position)
{
    QPointF local;
    for (qsizetype i = 0; i < _pieces.size(); ++i) {
        QWidget* slot = slotAt(i);
        if (!slot || (slot != target && !slot->isAncestorOf(target)))
            continue;
        bool invertible = false;
        const QTransform inverse = childTransform(i).inverted(&invertible);
        if (!invertible)
            return false;
        local = target->mapFrom(slot, inverse.map(position));
        break;
    }
    // The local position alone is rewritten; scene and global positions stay true to the screen.
    QMouseEvent routed(event->type(), local, event->scenePosition(), event->globalPosition(), event->button(),
                       event->buttons(), event->modifiers(), event->pointingDevice());
    // Qt carries an ignored event up the target's parents; it stops here, in the skin's own coordinates.
    _forwarding = true;
    _unclaimed = false;
    QCoreApplication::sendEvent(target, &routed);
    _forwarding = false;
    // An event that rose to the skin set _unclaimed in route(), and counts as not taken whatever
    // its accepted flag says.
    return !_unclaimed && routed.isAccepted();
}

bool MorphSkin::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: // a second press, routed as the first
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        route(static_cast<QMouseEvent*>(event));
        // Qt also looks at the accepted flag set by route(): an ignored event still goes on to the
        // skin's parent.
        return true;
    default:
        return QWidget::event(event);
    }
}

// A press picks the target, and moves and releases go to that same widget even when the pointer
// has left it. Without a target the event is ignored.
void MorphSkin::route(QMouseEvent* event)
{
    // This is the forwarded copy coming back up from the target; routing it again would loop.
    if (_forwarding) {
        _unclaimed = true;
        event->ignore();
        return;
    }
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (press)
        _pressTarget = hitTestChildren(event->position());
    event->setAccepted(_pressTarget && forward(event, _pressTarget, event->position()));
    // A refused press holds no target. A release lets go once no button is down: with left and
    // right held, releasing right keeps the target for left.
    if ((press && !event->isAccepted()) || (event->type() == QEvent::MouseButtonRelease && !event->buttons()))
        _pressTarget = nullptr;
}

// Reaches from the skin's origin to the farthest right and bottom edges, so a piece at (10, 10)
// sized 90 x 30 asks for 100 x 40. Live offsets do not count, and no pieces give 0 x 0.
QSize MorphSkin::sizeHint() const
{
    QRectF bounds;
    for (const MorphPiece& piece : _pieces)
        bounds |= piece.rect;
    return {int(std::ceil(std::max(0.0, bounds.right()))), int(std::ceil(std::max(0.0, bounds.bottom())))};
}

} // namespace qb
