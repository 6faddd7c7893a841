#pragma once

#include "toolkit/navigation/adaptive_page.h"

namespace qb {

// Told after a navigator shows a newly adopted page list.
class NavigatorObserver {
public:
    virtual ~NavigatorObserver() = default;
    virtual void didAdopt(const Pages& pages) = 0;
};

} // namespace qb
