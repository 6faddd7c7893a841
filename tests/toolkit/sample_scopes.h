#pragma once

#include "toolkit/scope.h"

namespace qb {

// Two scopes as features publish them, each with an aspect signal.
class LastfmScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "lastfm";
    explicit LastfmScope(QWidget* host) : Scope(host, scopeName) {}
    void ping() { Q_EMIT stateChanged(); }
Q_SIGNALS:
    void stateChanged();
};

class TrackLensScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "track lens";
    explicit TrackLensScope(QWidget* host) : Scope(host, scopeName) {}
Q_SIGNALS:
    void lensChanged();
};

} // namespace qb
