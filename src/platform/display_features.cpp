/*
 * Supplies the fallback for displays without folds or cutouts: its list is empty and it never
 * emits featuresChanged().
 */
#include "platform/display_features.h"

namespace qb {

namespace {

class DesktopDisplayFeatures final : public DisplayFeatures {
public:
    QList<DisplayFeature> features() const override { return {}; }
};

} // namespace

DisplayFeatures& DisplayFeatures::fallback()
{
    static DesktopDisplayFeatures features;
    return features;
}

} // namespace qb
