#pragma once

#include "json/app_exception.h"

namespace qb {

// The process has no stream of incoming links (it installed no IncomingLinks); invite links still
// arrive through the clipboard.
class IncomingLinksUnavailable : public AppException {
public:
    // "IncomingLinksUnavailable: no incoming-link stream in this process"
    QString toString() const override;
};

} // namespace qb
