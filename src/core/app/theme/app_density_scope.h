#pragma once

#include "core/app/theme/app_density.h"
#include "toolkit/scope.h"

#include <optional>

namespace qb {

// Publishes the current density to the view tree.
class AppDensityScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "AppDensity";

    AppDensityScope(QWidget* host, AppDensity density);

    AppDensity density() const { return _density; }
    // Notifies only when the density is another value.
    void setDensity(AppDensity density);

    static std::optional<AppDensity> maybeOf(const QWidget* from);

Q_SIGNALS:
    void densityChanged();

private:
    AppDensity _density;
};

} // namespace qb
