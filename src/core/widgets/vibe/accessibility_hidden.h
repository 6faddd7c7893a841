#pragma once

// What assistive technology is not shown is the kit's to decide, with the rest of what it reads:
// hideFromAccessibility and hiddenFromAccessibility live there.
#include "desktop_kit/kit_accessible.h"
