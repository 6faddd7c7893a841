#pragma once

#include <cstddef>

namespace qb {

// Sets glibc's allocator for an application that builds and drops large JSON trees and answers of
// megabytes: small freed blocks are merged at once instead of piling up in fast bins (whose sweep on
// every large request cost a third of reading a large answer), blocks under 32 MiB come from the heap,
// and up to 64 MiB of freed heap stays with the process instead of going back to the system (fresh
// pages cost more than the work on them on some machines). The price: the resident size keeps its
// high-water mark plus up to 64 MiB. Called once at start-up, before the application object; the
// benchmarks run under it too. Does nothing on other C libraries.
void tuneAllocator();

// Takes a block of `bytes` from the heap, makes its pages resident in one call and gives it back, so that
// the allocations that follow find resident pages where each would otherwise fault on its first touch. In
// a virtual machine a fault costs about ten times what populating the page does, and the start touches
// over a thousand fresh heap pages before its first frame (the window's backing store among them). Needs
// tuneAllocator first, so that the block comes from the heap and stays there once freed. Does nothing on
// other C libraries or kernels without MADV_POPULATE_WRITE.
void warmHeap(std::size_t bytes);

} // namespace qb
