#pragma once

#include "toolkit/scope.h"

namespace qb {

// Two scopes as features publish them, each with an aspect signal.
class SampleAccountScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "lastfm";
    explicit SampleAccountScope(QWidget* host) : Scope(host, scopeName) {}
    void ping() { Q_EMIT stateChanged(); }
Q_SIGNALS:
    void stateChanged();
};

class SampleLensScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "track lens";
    explicit SampleLensScope(QWidget* host) : Scope(host, scopeName) {}
    void change() { Q_EMIT lensChanged(); }
Q_SIGNALS:
    void lensChanged();
};

} // namespace qb
