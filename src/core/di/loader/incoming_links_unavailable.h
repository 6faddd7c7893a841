#pragma once

#include "json/app_exception.h"

namespace qb {

// The system hands this build no incoming links; invite links still arrive through the clipboard.
class IncomingLinksUnavailable : public AppException {
public:
    // "IncomingLinksUnavailable: no incoming-link stream on this desktop"
    QString toString() const override;
};

} // namespace qb
