/*
 * Scopes that hand a tag id, a surface or a flight to the content below; the first two signal
 * changes, while the flight is fixed at construction and held weakly.
 */
#include "morph/scope/morph_content_scopes.h"

namespace qb {

MorphTagIdScope::MorphTagIdScope(QWidget* host, QString id) : Scope(host, scopeName), _id(std::move(id))
{
}

void MorphTagIdScope::setId(QString id)
{
    if (id == _id)
        return;
    // Stored before the signal, so listeners read the new id.
    _id = std::move(id);
    Q_EMIT idChanged();
}

MorphSurfaceScope::MorphSurfaceScope(QWidget* host, MorphSurface surface)
    : Scope(host, scopeName), _surface(std::move(surface))
{
}

void MorphSurfaceScope::setSurface(MorphSurface surface)
{
    if (surface == _surface)
        return;
    _surface = std::move(surface);
    Q_EMIT surfaceChanged();
}

MorphFlightScope::MorphFlightScope(QWidget* host, std::weak_ptr<MorphFlight> flight)
    : Scope(host, scopeName), _flight(std::move(flight))
{
}

} // namespace qb
