#include "platform/memory.h"

#include <cstdlib> // defines __GLIBC__ where it is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Platform {

void ReturnLargeBlocksToSystem()
{
#if defined(__GLIBC__)
    // glibc raises its threshold for mapping a block to the size of the last
    // mapped block freed (up to 32 MB), and keeps blocks under it when freed:
    // showing two tallies of 1,000,000 lines then peaked at 248 MB instead of
    // 187 MB, as a ranking's scratch stayed beside the next one's. A fixed
    // threshold keeps it from rising.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

} // namespace Platform
