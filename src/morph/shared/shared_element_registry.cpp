/*
 * Pairs widgets that stand under the same id at both ends of a flight and works out where a copy
 * of each pair is drawn on the way. The source side is kept as plain rectangles, so it outlives
 * the widgets it was measured from; the target side is kept as guarded pointers and measured again
 * at each build. Building the layers matches the two by id, blends their rectangles and notes the
 * ids that got a layer, which canFly() answers from until the next build.
 */
#include "morph/shared/shared_element_registry.h"

#include "morph/controller/morph_controller.h"
#include "morph/shared/morph_shared_element.h"
#include "morph/shared/morph_snapshot.h"

#include <QWidget>

namespace qb {

namespace {

// The element's rect in `anchor`'s own layout (effects and scales aside), or none while unmeasurable.
std::optional<QRectF> rectInAnchor(const QWidget* element, const QWidget* anchor)
{
    // mapTo() needs `anchor` to be an ancestor of the element, so that is tested before mapping.
    if (!element || !anchor || element->size().isEmpty() || !anchor->isAncestorOf(element))
        return std::nullopt;
    return QRectF(QPointF(element->mapTo(anchor, QPoint())), QSizeF(element->size()));
}

// Position and size blend separately: from x 10 to x 30, t 0.5 gives 20 and t 1.2 gives 34.
QRectF lerpRect(const QRectF& a, const QRectF& b, double t)
{
    return {a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t, a.width() + (b.width() - a.width()) * t,
            a.height() + (b.height() - a.height()) * t};
}

} // namespace

void SharedElementRegistry::recordSources(const QWidget* sourceContent)
{
    _sources.clear();
    QSet<QString> seen;
    for (const MorphSharedElement* element : sourceContent->findChildren<MorphSharedElement*>()) {
        const auto rect = rectInAnchor(element, sourceContent);
        // An element that cannot be measured does not claim its id, so a later one with the same
        // id still can.
        if (!rect || seen.contains(element->id()))
            continue;
        seen.insert(element->id());
        _sources.append({element->id(), *rect});
    }
}

void SharedElementRegistry::registerTarget(MorphSharedElement* element)
{
    // An entry whose element was destroyed reads as null and counts as free.
    const auto it = _targets.constFind(element->id());
    if (it != _targets.cend() && *it)
        return;
    _targets.insert(element->id(), element);
}

void SharedElementRegistry::unregisterTarget(MorphSharedElement* element)
{
    // A duplicate that was turned away at registration must not take the first element's entry
    // with it when it leaves.
    const auto it = _targets.constFind(element->id());
    if (it != _targets.cend() && (!*it || *it == element))
        _targets.erase(it);
}

QStringList SharedElementRegistry::pairedIds() const
{
    QStringList ids;
    for (const Source& source : _sources) {
        if (_targets.value(source.id))
            ids.append(source.id);
    }
    return ids;
}

QList<SharedElementRegistry::Layer> SharedElementRegistry::buildSharedFlightLayers(const MorphController& controller,
                                                                                   const QRectF& frameRect,
                                                                                   const QRectF& sourceRect,
                                                                                   const QWidget* targetContent,
                                                                                   const QRectF& targetRect)
{
    // Cleared before the early return, so a resting controller leaves no id marked as flying.
    _flying.clear();
    QList<Layer> layers;
    if (!controller.isAnimating() || !targetContent || targetContent->size().isEmpty() || sourceRect.isEmpty())
        return layers;
    for (const Source& source : std::as_const(_sources)) {
        const MorphSharedElement* target = _targets.value(source.id);
        const auto b = target ? rectInAnchor(target, targetContent) : std::nullopt;
        if (!b || !target->child())
            continue;
        _flying.insert(source.id);
        // Both ends go to the space `frameRect` is in, then into the frame: an element at (10, 5)
        // in a source at (100, 50) starts at (110, 55), which a frame at (90, 40) draws at (20,
        // 15).
        const QRectF from = source.rect.translated(sourceRect.topLeft());
        const QRectF to = b->translated(targetRect.topLeft());
        // Unclamped, so an overshooting spring carries the copy past its ends.
        const QRectF at = lerpRect(from, to, controller.value()).translated(-frameRect.topLeft());
        layers.append({source.id, at, morphSnapshot(target->child())});
    }
    return layers;
}

} // namespace qb
