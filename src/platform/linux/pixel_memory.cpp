// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pixel_memory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace quelvard {

namespace {

// Below this a block comes from the heap, which reuses freed memory anyway. Sanitizer
// builds take every block from the heap, where overruns are caught.
#ifdef QUELVARD_SANITIZE
constexpr std::size_t kMappedFrom = static_cast<std::size_t>(-1);
#else
constexpr std::size_t kMappedFrom = 256 * 1024;
#endif
// Freed blocks kept for reuse, at most this much in all.
constexpr std::size_t kCacheLimit = 64u * 1024 * 1024;
constexpr std::size_t kPage = 4096;

std::size_t Rounded(std::size_t bytes) { return (bytes + kPage - 1) / kPage * kPage; }

struct Cache {
    std::mutex lock;
    std::vector<PixelBlock> blocks;  // mapped, Bytes rounded to pages
    std::size_t total = 0;
    // The arena new blocks are cut from: address space in huge-page steps, so that a
    // skin's pictures take a few huge-page faults instead of one fault per 4 KiB page.
    char* arena = nullptr;
    std::size_t arenaLeft = 0;
};

constexpr std::size_t kHugePage = 2u * 1024 * 1024;
constexpr std::size_t kArenaBytes = 32u * 1024 * 1024;

// A block of `size` bytes (whole pages) from the arena, or nullptr. Called under the lock.
void* FromArena(Cache& cache, std::size_t size) {
    if (size > cache.arenaLeft) {
        if (size > kArenaBytes / 2) return nullptr;
        // The rest of the current stretch goes back to the system.
        if (cache.arenaLeft > 0) ::munmap(cache.arena, cache.arenaLeft);
        cache.arena = nullptr;
        cache.arenaLeft = 0;
        // Reserve one huge page more than needed and trim to a huge-page boundary.
        const std::size_t reserve = kArenaBytes + kHugePage;
        void* raw = ::mmap(nullptr, reserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                           -1, 0);
        if (raw == MAP_FAILED) return nullptr;
        char* start = static_cast<char*>(raw);
        char* aligned = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(start) + kHugePage - 1) &
                                                ~(static_cast<std::uintptr_t>(kHugePage) - 1));
        if (aligned > start) ::munmap(start, static_cast<std::size_t>(aligned - start));
        const std::size_t tail = reserve - static_cast<std::size_t>(aligned - start) - kArenaBytes;
        if (tail > 0) ::munmap(aligned + kArenaBytes, tail);
        ::madvise(aligned, kArenaBytes, MADV_HUGEPAGE);
        cache.arena = aligned;
        cache.arenaLeft = kArenaBytes;
    }
    void* block = cache.arena;
    cache.arena += size;
    cache.arenaLeft -= size;
    return block;
}

Cache& TheCache() {
    static Cache* cache = new Cache;  // never destroyed: blocks may be freed at exit
    return *cache;
}

}  // namespace

PixelBlock AllocatePixelMemory(std::size_t bytes) {
    if (bytes >= kMappedFrom) {
        const std::size_t size = Rounded(bytes);
        Cache& cache = TheCache();
        {
            std::lock_guard guard(cache.lock);
            for (std::size_t i = 0; i < cache.blocks.size(); ++i) {
                if (cache.blocks[i].Bytes != size) continue;
                PixelBlock block = cache.blocks[i];
                cache.blocks[i] = cache.blocks.back();
                cache.blocks.pop_back();
                cache.total -= size;
                return block;
            }
            if (void* block = FromArena(cache, size)) return {block, size, true};
        }
        void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (memory != MAP_FAILED) return {memory, size, true};
    }
    void* memory = std::malloc(bytes == 0 ? 1 : bytes);
    if (memory == nullptr) throw std::bad_alloc();
    return {memory, bytes, false};
}

void FreePixelMemory(const PixelBlock& block) noexcept {
    if (block.Data == nullptr) return;
    if (!block.Mapped) {
        std::free(block.Data);
        return;
    }
    Cache& cache = TheCache();
    {
        std::lock_guard guard(cache.lock);
        if (cache.total + block.Bytes <= kCacheLimit) {
            try {
                cache.blocks.push_back(block);
                cache.total += block.Bytes;
                return;
            } catch (const std::bad_alloc&) {
                // fall through: give it back
            }
        }
    }
    ::munmap(block.Data, block.Bytes);
}

std::size_t CachedPixelMemory() {
    Cache& cache = TheCache();
    std::lock_guard guard(cache.lock);
    return cache.total;
}

void TrimPixelMemory() noexcept {
    Cache& cache = TheCache();
    std::vector<PixelBlock> blocks;
    {
        std::lock_guard guard(cache.lock);
        blocks.swap(cache.blocks);
        cache.total = 0;
        // The arena's unused rest goes too: the huge page its last block lies in was
        // faulted in whole, so up to 2 MiB of it is resident although nothing uses it.
        if (cache.arenaLeft > 0) ::munmap(cache.arena, cache.arenaLeft);
        cache.arena = nullptr;
        cache.arenaLeft = 0;
    }
    for (const PixelBlock& block : blocks) ::munmap(block.Data, block.Bytes);
    ::malloc_trim(0);
}

}  // namespace quelvard
