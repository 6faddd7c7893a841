#include "platform/font_config_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace qb {

// Fontconfig publishes its configuration atomically: a lookup that comes before the reading ends reads it
// again itself rather than half of it.
FontConfigWarmUp::FontConfigWarmUp() : _reading([] { FcInit(); })
{
}

void FontConfigWarmUp::wait()
{
    if (_reading.joinable())
        _reading.join();
}

} // namespace qb
