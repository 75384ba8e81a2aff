// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pixel_memory.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quelvard {
namespace {

#ifdef QUELVARD_SANITIZE
// Tests that check mapping or caching skip when this is false; the heap tests still run.
constexpr bool kMapped = false;  // the checked heap serves every block
#else
constexpr bool kMapped = true;
#endif

// A freed large block is cached rather than unmapped, and a request of the same size takes it
// back, so the cache size returns to where it started.
TEST(PixelMemory, LargeBlocksAreMappedAndReusedAfterFree) {
    if (!kMapped) GTEST_SKIP() << "sanitizer build: every block comes from the heap";
    // 739 × 484 pixels at 4 bytes each is 1,430,704 bytes, which the allocator may round up, so
    // later checks use first.Bytes rather than bytes.
    const std::size_t bytes = 739 * 484 * 4;  // a main-window picture
    PixelBlock first = AllocatePixelMemory(bytes);
    ASSERT_NE(first.Data, nullptr);
    EXPECT_TRUE(first.Mapped);
    EXPECT_GE(first.Bytes, bytes);
    std::memset(first.Data, 0xAB, bytes);  // every byte is writable
    // Measured before the free, so the check holds whatever earlier tests left cached.
    const std::size_t cachedBefore = CachedPixelMemory();
    FreePixelMemory(first);
    EXPECT_EQ(CachedPixelMemory(), cachedBefore + first.Bytes);

    PixelBlock again = AllocatePixelMemory(bytes);
    EXPECT_EQ(again.Data, first.Data);  // the same pages, already backed
    EXPECT_EQ(CachedPixelMemory(), cachedBefore);
    PixelBlock other = AllocatePixelMemory(bytes + 8192);  // another size: a new block
    EXPECT_NE(other.Data, again.Data);
    FreePixelMemory(again);
    FreePixelMemory(other);
}

// TrimPixelMemory empties the cache entirely, and allocation must still produce fresh, writable
// memory afterwards.
TEST(PixelMemory, TrimmingGivesTheKeptBlocksBackAndLaterBlocksStillWork) {
    if (!kMapped) GTEST_SKIP() << "sanitizer build: every block comes from the heap";
    const std::size_t bytes = 739 * 484 * 4;
    PixelBlock block = AllocatePixelMemory(bytes);
    std::memset(block.Data, 0x5A, bytes);
    FreePixelMemory(block);
    ASSERT_GT(CachedPixelMemory(), 0u);
    TrimPixelMemory();
    EXPECT_EQ(CachedPixelMemory(), 0u);
    PixelBlock fresh = AllocatePixelMemory(bytes);  // a new mapping, writable
    std::memset(fresh.Data, 0xA5, bytes);
    // Reading back the last byte shows that the whole requested span belongs to the new mapping.
    EXPECT_EQ(static_cast<unsigned char*>(fresh.Data)[bytes - 1], 0xA5);
    FreePixelMemory(fresh);
}

// Whether the address lies in any mapping of this process.
bool Mapped(const void* address) {
    // Each line of /proc/self/maps starts with "from-to" in hex; the dash is read into a char and
    // thrown away.
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream range(line);
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        range >> std::hex >> from >> dash >> to;
        // Ranges are half-open: the end address belongs to the next mapping, if any.
        if (at >= from && at < to) return true;
    }
    return false;
}

// Trimming also releases address space reserved past the last block, not only the cached blocks.
TEST(PixelMemory, TrimmingAlsoGivesBackTheUnusedRestOfTheArena) {
    if (!kMapped) GTEST_SKIP() << "sanitizer build: every block comes from the heap";
    const std::size_t bytes = 739 * 484 * 4;
    PixelBlock block = AllocatePixelMemory(bytes);
    std::memset(block.Data, 0x5A, bytes);
    // The next blocks would be cut right behind this one.
    const char* rest = static_cast<const char*>(block.Data) + block.Bytes;
    // Checked before the free, so a later false result comes from the trim and not from a region
    // that was never reserved.
    ASSERT_TRUE(Mapped(rest));
    FreePixelMemory(block);
    TrimPixelMemory();
    EXPECT_FALSE(Mapped(block.Data));
    EXPECT_FALSE(Mapped(rest));
    PixelBlock fresh = AllocatePixelMemory(bytes);  // a new stretch is reserved
    std::memset(fresh.Data, 0xA5, bytes);
    EXPECT_EQ(static_cast<unsigned char*>(fresh.Data)[bytes - 1], 0xA5);
    FreePixelMemory(fresh);
}

TEST(PixelMemory, BlocksNeverOverlapAcrossManyPicturesAndOneHugeOne) {
    // Pictures of a whole skin set and more (past what one stretch of address space holds),
    // and one block larger than any stretch: each keeps its own bytes.
    std::vector<PixelBlock> blocks;
    std::vector<std::size_t> sizes;
    // Of the 70 pictures, those with i divisible by 3 (24 of them) are 1,430,704 bytes and the
    // other 46 are 943,800, about 78 MB in all.
    for (int i = 0; i < 70; ++i) sizes.push_back(i % 3 == 0 ? 739 * 484 * 4 : 715 * 330 * 4);
    sizes.push_back(std::size_t{40} << 20);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        blocks.push_back(AllocatePixelMemory(sizes[i]));
        ASSERT_NE(blocks.back().Data, nullptr);
        // The fill byte i + 1 is unique per block (1 to 71 fits in a byte), so an overlap shows up
        // as a later block's value.
        std::memset(blocks.back().Data, static_cast<int>(i + 1), sizes[i]);
    }
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto* bytes = static_cast<const unsigned char*>(blocks[i].Data);
        // Sampling the first, middle and last byte catches overlap at either end without scanning
        // every byte.
        for (std::size_t at : {std::size_t{0}, sizes[i] / 2, sizes[i] - 1})
            ASSERT_EQ(bytes[at], static_cast<unsigned char>(i + 1)) << "block " << i << " at " << at;
    }
    for (const PixelBlock& b : blocks) FreePixelMemory(b);
}

// This test has no skip: a 16,384-byte block and a zero-byte request both come from the heap, and
// zero still yields a non-null pointer.
TEST(PixelMemory, SmallBlocksComeFromTheHeap) {
    PixelBlock small = AllocatePixelMemory(64 * 64 * 4);
    ASSERT_NE(small.Data, nullptr);
    EXPECT_FALSE(small.Mapped);
    FreePixelMemory(small);
    PixelBlock empty = AllocatePixelMemory(0);
    EXPECT_NE(empty.Data, nullptr);
    FreePixelMemory(empty);
}

TEST(PixelMemory, KeepsNoMoreThanItsLimit) {
    if (!kMapped) GTEST_SKIP() << "sanitizer build: every block comes from the heap";
    std::vector<PixelBlock> blocks;
    for (int i = 0; i < 40; ++i) blocks.push_back(AllocatePixelMemory(4u << 20));  // 160 MB
    for (const PixelBlock& b : blocks) FreePixelMemory(b);
    // After freeing 40 blocks of 4 MiB, the cache stays at or below 64 MiB but is not empty, so
    // the rest was returned.
    EXPECT_LE(CachedPixelMemory(), 64u << 20);
    EXPECT_GT(CachedPixelMemory(), 0u);
}

}  // namespace
}  // namespace quelvard
