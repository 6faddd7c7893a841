#pragma once

#include "toolkit/scope.h"

namespace qb {

// How far (0 to 1) the content of the screen's own scroll view has scrolled under the top edge, for the
// views below (pinned headers drive their ground with it).
class ScrollEdgeDissolve : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "ScrollEdgeDissolve";
    static constexpr ScopeReach reach = ScopeReach::frame;

    explicit ScrollEdgeDissolve(QWidget* host) : Scope(host, scopeName) {}

    double dissolve() const { return _dissolve; }
    // Notifies only when the amount is another value.
    void setDissolve(double dissolve);

    // The amount of the nearest scope; 0 outside any.
    static double of(const QWidget* from);

Q_SIGNALS:
    void dissolveChanged();

private:
    double _dissolve = 0;
};

} // namespace qb
