/*
 * Wraps a child widget and keeps it registered with the scope above under the tag's id. Calls to
 * hide, reveal or bump only change the stored state and then go through rebuild, which reconnects
 * the bump controller and has applyBump turn the state into geometry and a graphics effect. While
 * a bump controller is set, each of its changes runs applyBump again. The effect sits on the inner
 * boundary widget, so the tag's own rect never moves with the bump.
 */
#include "morph/scope/morph_tag.h"

#include "morph/controller/morph_controller.h"
#include "morph/frame/morph_landing_bump.h"
#include "morph/scope/morph_content_scopes.h"
#include "morph/scope/morph_scope.h"
#include "toolkit/content_effect.h"

#include <cmath>

namespace qb {

MorphTag::MorphTag(Options options, QWidget* child, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _boundary(new QWidget(this)), _child(child),
      _idScope(new MorphTagIdScope(this, _options.id)), _surfaceScope(new MorphSurfaceScope(this, effectiveSurface())),
      _link(this, &MorphScope::tagsChanged, [this](MorphScope& scope) { onScope(scope); })
{
    if (_child) {
        _child->setParent(_boundary);
        _child->show();
    }
    // The scope is needed at once: a tag stands below one from the moment it is placed.
    _link.get();
}

MorphTag::~MorphTag()
{
    // The pointer is weak, so a scope destroyed before the tag is skipped here.
    if (_scope)
        _scope->unregisterTag(_options.id, this);
}

void MorphTag::onScope(MorphScope& scope)
{
    if (&scope == _scope)
        return;
    // Leaves the old scope first, so that the tag is registered in one scope at a time.
    if (_scope)
        _scope->unregisterTag(_options.id, this);
    _scope = &scope;
    scope.registerTag(_options.id, this);
}

void MorphTag::setOptions(Options options)
{
    // The old id is saved and the new options stored first, because retagFlight reads the new id
    // from the tag.
    const QString oldId = std::exchange(_options, std::move(options)).id;
    _idScope->setId(_options.id);
    _surfaceScope->setSurface(effectiveSurface());
    if (oldId != _options.id && _scope) {
        _scope->unregisterTag(oldId, this);
        _scope->registerTag(_options.id, this);
        _scope->retagFlight(oldId, this);
    }
    // A running bump takes up the new distance and amount at once.
    applyBump();
}

bool MorphTag::isTreeActive() const
{
    // Looks the scope up afresh: a tag moved under another scope is inactive until onScope has
    // registered it there.
    return _scope && _link.get() == _scope;
}

std::optional<QRectF> MorphTag::tryCaptureRect(const QWidget* ancestor) const
{
    if (!ancestor || !isTreeActive() || window() != ancestor->window())
        return std::nullopt;
    // Going through global coordinates works for widgets that are not parents of the tag.
    const QPointF origin = ancestor->mapFromGlobal(mapToGlobal(QPointF(0, 0)));
    return QRectF(origin, QSizeF(size()));
}

void MorphTag::hideForFlight()
{
    // Already hidden with no bump driver left means nothing would change.
    if (_hidden && !_bumpController)
        return;
    _hidden = true;
    _bumpController = nullptr;
    rebuild();
}

void MorphTag::reveal()
{
    if (!_hidden)
        return;
    _hidden = false;
    _bumpController = nullptr;
    rebuild();
}

void MorphTag::revealWithBump(MorphController* controller, QPointF axis)
{
    _hidden = false;
    _bumpController = controller;
    // The axis (0.3, 0.4) has length 0.5 and becomes (0, 1), while (3, 4) with length 5 is kept as
    // given, not normalised.
    _impactAxis = std::hypot(axis.x(), axis.y()) >= 1 ? axis : QPointF(0, 1);
    rebuild();
}

void MorphTag::clearBump()
{
    if (!_bumpController)
        return;
    _bumpController = nullptr;
    rebuild();
}

MorphSurface MorphTag::effectiveSurface() const
{
    return {_options.shape, _options.color, 0};
}

void MorphTag::rebuild()
{
    // Without this, a replaced controller would go on driving applyBump.
    disconnect(_bumpConnection);
    if (_bumpController)
        _bumpConnection = connect(_bumpController, &MorphController::changed, this, &MorphTag::applyBump);
    setAttribute(Qt::WA_TransparentForMouseEvents, _hidden);
    applyBump();
    Q_EMIT rebuilt();
}

void MorphTag::applyBump()
{
    const MorphLandingBump bump = _bumpController ? morphLandingBump(_impactAxis, _options.bumpDistance,
                                                                     _options.bumpAmount, _bumpController->value())
                                                  : MorphLandingBump{};
    // The offset moves the content; the scale shows through the effect, about the content's centre.
    _boundary->setGeometry(rect().translated(bump.offset.toPoint()));
    // Only while it shows something: an effect at rest would nest under the skin's own and misplace it.
    if (!_hidden && bump.scaleX == 1 && bump.scaleY == 1) {
        // Qt deletes the installed effect when it is replaced by null.
        _boundary->setGraphicsEffect(nullptr);
        return;
    }
    // An installed effect is reused, so a running bump does not create one for each change.
    auto* effect = qobject_cast<ContentEffect*>(_boundary->graphicsEffect());
    if (!effect) {
        effect = new ContentEffect;
        _boundary->setGraphicsEffect(effect);
    }
    // Zero opacity hides the look but leaves the geometry, so tryCaptureRect still measures the
    // tag.
    effect->setOpacity(_hidden ? 0 : 1);
    effect->setScale(bump.scaleX, bump.scaleY, QPointF(width() / 2.0, height() / 2.0));
}

void MorphTag::resizeEvent(QResizeEvent*)
{
    // The child lives in the boundary's coordinates, so it starts at (0, 0) whatever the bump
    // offset.
    if (_child)
        _child->setGeometry(QRect(QPoint(), size()));
    // The boundary's size and the centre of scaling both follow the tag's size.
    applyBump();
}

} // namespace qb
