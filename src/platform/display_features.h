#pragma once

#include "core/utils/process_service.h"

#include <QList>
#include <QObject>
#include <QRectF>

namespace qb {

// A physical feature of the display that interrupts the window: the hinge or fold of a foldable or
// dual-screen device, or a camera cutout.
struct DisplayFeature {
    enum class Type { unknown, fold, hinge, cutout };
    // How far a foldable is opened.
    enum class State { unknown, postureFlat, postureHalfOpened };

    QRectF bounds; // in the window's logical coordinates
    Type type = Type::unknown;
    State state = State::unknown;

    bool operator==(const DisplayFeature&) const = default;
};

// The display features of the application window. Desktop displays have none.
class DisplayFeatures : public QObject, public ProcessService<DisplayFeatures> {
    Q_OBJECT
public:
    virtual QList<DisplayFeature> features() const = 0;

    static DisplayFeatures& fallback();

Q_SIGNALS:
    void featuresChanged();
};

} // namespace qb
