/*
 * Files tags and flights by id and decides when the controller of an ended flight is disposed of.
 * A flight enters through adoptFlight, leaves the map through retireFlight and then waits in
 * _retired for a queued disposeRetired or the next launch. The last launched flight is spared by
 * the queued pass, so its controller stays readable until another flight is adopted or the scope
 * goes. Tags are held weakly, flights are shared.
 */
#include "morph/scope/morph_scope.h"

#include "morph/flight/morph_flight.h"
#include "morph/scope/morph_tag.h"

#include <stdexcept>

namespace qb {

MorphScope::MorphScope(QWidget* host) : Scope(host, scopeName)
{
}

MorphScope::~MorphScope()
{
    // Set before the aborts, so that a flight retired during them is only appended to _retired,
    // which is emptied below, and queues no call.
    _disposing = true;
    // A copy, because retireFlight erases from _flights and could do so while the loop runs.
    const QList<std::shared_ptr<MorphFlight>> live = _flights.values();
    for (const auto& flight : live)
        flight->abort();
    for (const auto& flight : std::as_const(_retired))
        flight->disposeController();
    _retired.clear();
    _flights.clear();
}

MorphScope& MorphScope::of(const QWidget* from)
{
    return scopeOf<MorphScope>(from);
}

MorphScope* MorphScope::maybeOf(const QWidget* from)
{
    return maybeScopeOf<MorphScope>(from);
}

void MorphScope::registerTag(const QString& id, MorphTag* tag)
{
    QList<QPointer<MorphTag>>& stack = _tags[id];
    // Registering again moves the tag to the top instead of listing it twice.
    stack.removeAll(tag);
    stack.append(tag);
    Q_EMIT tagsChanged();
}

void MorphScope::unregisterTag(const QString& id, MorphTag* tag)
{
    auto it = _tags.find(id);
    if (it == _tags.end())
        return;
    // Entries whose tag has been destroyed are dropped along with this one.
    it->removeIf([tag](const QPointer<MorphTag>& each) { return !each || each == tag; });
    if (it->isEmpty())
        _tags.erase(it);
    Q_EMIT tagsChanged();
}

void MorphScope::retagFlight(const QString& oldId, MorphTag* tag)
{
    const auto flight = _flights.value(oldId);
    if (!flight || flight->tag() != tag)
        return;
    // The map key and the flight's own tag id must change together, since retireFlight looks the
    // flight up by tagId().
    _flights.remove(oldId);
    flight->setTagId(tag->id());
    _flights.insert(tag->id(), flight);
}

MorphTag* MorphScope::maybeTagOf(const QString& id) const
{
    const auto it = _tags.constFind(id);
    if (it == _tags.cend())
        return nullptr;
    // Searched from the latest backwards: a stack of A, B and a destroyed tag yields B.
    for (auto each = it->crbegin(); each != it->crend(); ++each) {
        if (*each)
            return *each;
    }
    return nullptr;
}

MorphTag& MorphScope::tagOf(const QString& id) const
{
    if (MorphTag* tag = maybeTagOf(id))
        return *tag;
    throw std::logic_error(QStringLiteral("No MorphTag is registered under \"%1\".").arg(id).toStdString());
}

std::shared_ptr<MorphFlight> MorphScope::liveFlightOf(const QString& id) const
{
    const auto flight = _flights.value(id);
    if (!flight || !flight->tag() || !flight->tag()->isTreeActive())
        return nullptr;
    return flight;
}

void MorphScope::adoptFlight(const std::shared_ptr<MorphFlight>& flight)
{
    _flights.insert(flight->tagId(), flight);
    // Set before the disposals, so lastLaunched() already gives the new flight when the old
    // controllers go.
    _lastLaunched.set(flight);
    const auto retired = std::exchange(_retired, {});
    for (const auto& each : retired)
        each->disposeController();
}

void MorphScope::retireFlight(MorphFlight* flight)
{
    const auto it = _flights.constFind(flight->tagId());
    // A newer flight may have taken over this id, and its entry must stay.
    if (it != _flights.cend() && it->get() == flight)
        _flights.erase(it);
    _retired.append(flight->shared_from_this());
    if (_disposing)
        return;
    // Skins may still paint from this flight within the turn; a queued call dies with the scope.
    QMetaObject::invokeMethod(this, &MorphScope::disposeRetired, Qt::QueuedConnection);
}

void MorphScope::disposeRetired()
{
    const MorphFlight* last = _lastLaunched.value().get();
    // The list is emptied first, so the spared flight can be appended again while looping.
    const auto retired = std::exchange(_retired, {});
    for (const auto& each : retired) {
        if (each.get() == last)
            _retired.append(each);
        else
            each->disposeController();
    }
}

} // namespace qb
