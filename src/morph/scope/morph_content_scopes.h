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
    static constexpr ScopeReach reach = ScopeReach::frame;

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
class MorphSurfaceScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "MorphSurface";
    static constexpr ScopeReach reach = ScopeReach::frame;

    MorphSurfaceScope(QWidget* host, MorphSurface surface);

    const MorphSurface& surface() const { return _surface; }
    // Notifies only when the surface is another value.
    void setSurface(MorphSurface surface);

Q_SIGNALS:
    void surfaceChanged();

private:
    MorphSurface _surface;
};

// The flight whose target content stands below.
class MorphFlightScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "MorphFlight";
    static constexpr ScopeReach reach = ScopeReach::frame;

    MorphFlightScope(QWidget* host, std::weak_ptr<MorphFlight> flight);

    std::shared_ptr<MorphFlight> flight() const { return _flight.lock(); }

private:
    std::weak_ptr<MorphFlight> _flight;
};

} // namespace qb
