#include "morph/scope/morph_content_scopes.h"

namespace qb {

MorphTagIdScope::MorphTagIdScope(QWidget* host, QString id) : Scope(host, scopeName), _id(std::move(id))
{
}

void MorphTagIdScope::setId(QString id)
{
    if (id == _id)
        return;
    _id = std::move(id);
    Q_EMIT idChanged();
}

MorphSurfaceSpecScope::MorphSurfaceSpecScope(QWidget* host, MorphSurfaceSpec spec)
    : Scope(host, scopeName), _spec(std::move(spec))
{
}

void MorphSurfaceSpecScope::setSpec(MorphSurfaceSpec spec)
{
    if (spec == _spec)
        return;
    _spec = std::move(spec);
    Q_EMIT specChanged();
}

MorphFlightScope::MorphFlightScope(QWidget* host, std::weak_ptr<MorphFlight> flight)
    : Scope(host, scopeName), _flight(std::move(flight))
{
}

} // namespace qb
