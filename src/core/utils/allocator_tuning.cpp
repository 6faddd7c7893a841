#include "core/utils/allocator_tuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qb {

void tuneAllocator()
{
#if defined(__GLIBC__)
    constexpr int mib = 1024 * 1024;
    mallopt(M_MXFAST, 0);
    mallopt(M_MMAP_THRESHOLD, 32 * mib);
    mallopt(M_TRIM_THRESHOLD, 64 * mib);
#endif
}

} // namespace qb
