#pragma once

#include "platform/display_features.h"

namespace qb {

// Display features a test (or the gallery) scripts; install with ServiceOverride<DisplayFeatures>.
class FakeDisplayFeatures final : public DisplayFeatures {
public:
    QList<DisplayFeature> features() const override { return _features; }
    // Notifies only when the list changes.
    void setFeatures(QList<DisplayFeature> features)
    {
        if (features == _features)
            return;
        _features = std::move(features);
        Q_EMIT featuresChanged();
    }

private:
    QList<DisplayFeature> _features;
};

} // namespace qb
