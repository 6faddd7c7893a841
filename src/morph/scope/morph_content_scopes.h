#pragma once

#include "morph/theme/morph_surface.h"
#include "toolkit/scope.h"

#include <QString>
#include <memory>

namespace qb {

class MorphFlight;

// What a tag hands its content: the tag's id.
class MorphTagIdScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "MorphTagId";

    MorphTagIdScope(QWidget* host, QString id);

    const QString& id() const { return _id; }
    // Notifies only when the id is another one.
    void setId(QString id);

Q_SIGNALS:
    void idChanged();

private:
    QString _id;
};

// The surface a tag's or a flight target's content stands on.
class MorphSurfaceSpecScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "MorphSurfaceSpec";

    MorphSurfaceSpecScope(QWidget* host, MorphSurfaceSpec spec);

    const MorphSurfaceSpec& spec() const { return _spec; }
    // Notifies only when the spec is another value.
    void setSpec(MorphSurfaceSpec spec);

Q_SIGNALS:
    void specChanged();

private:
    MorphSurfaceSpec _spec;
};

// The flight whose target content stands below.
class MorphFlightScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "MorphFlight";

    MorphFlightScope(QWidget* host, std::weak_ptr<MorphFlight> flight);

    std::shared_ptr<MorphFlight> flight() const { return _flight.lock(); }

private:
    std::weak_ptr<MorphFlight> _flight;
};

} // namespace qb
