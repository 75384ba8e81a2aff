// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Memory for pictures and back buffers. A skinned window holds tens of megabytes of
// pictures that are written once, right after they are allocated. Touching fresh pages is
// what costs most when a skin is built (on a virtual machine each first touch of a page
// is a fault, often in the host as well), so large blocks are
//  - cut from stretches of address space that the system backs with huge pages where it
//    can (a few faults of 2 MiB instead of one per 4 KiB page: the skins of the main
//    window build in half the time), or, above half a stretch, mapped in at once, and
//  - kept when freed, up to a limit, for the next block of the same size: a window that
//    rebuilds its skins (or a dialog opened again) gets pages that are already backed.
// Small blocks come from the heap (all blocks do in sanitizer builds).

#include <cstddef>

namespace quelvard {

struct PixelBlock {
    void* Data = nullptr;
    std::size_t Bytes = 0;
    bool Mapped = false;  // taken from the system rather than the heap
};

// Never gives nullptr: throws std::bad_alloc.
PixelBlock AllocatePixelMemory(std::size_t bytes);
void FreePixelMemory(const PixelBlock& block) noexcept;

// Bytes of freed blocks kept for reuse.
std::size_t CachedPixelMemory();
// Gives the freed blocks kept for reuse, and the heap's free memory, back to the system
// (a window that let its pictures go while hidden costs nothing meanwhile).
void TrimPixelMemory() noexcept;

}  // namespace quelvard
