#pragma once

#include "core/utils/process_service.h"

#include <QObject>

namespace qb {

// Whether the system asks for animations to be turned off (reduced motion). Qt 6.4 exposes no such
// setting, so on this desktop build the answer is always no.
class MotionSettings : public QObject, public ProcessService<MotionSettings> {
    Q_OBJECT
public:
    virtual bool disableAnimations() const = 0;

    static MotionSettings& fallback();

Q_SIGNALS:
    void disableAnimationsChanged(bool disableAnimations);
};

} // namespace qb
