#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Arena.h"

namespace {

using engine::Arena;

struct Block {
    unsigned char* at;
    std::size_t size;
    Arena::Region region;
    unsigned char fill;
};

void Fill(const Block& b) {
    std::memset(b.at, b.fill, b.size);
}

bool Intact(const Block& b) {
    for (std::size_t i = 0; i < b.size; ++i)
        if (b.at[i] != b.fill) return false;
    return true;
}

// Blocks of every size a component or a frame may take lie end to end in an arena with the
// arena's word between them: none may reach into the next, each is aligned for any type, and
// a block given back and taken again by another size leaves its neighbours whole.
TEST(ArenaTest, BlocksOfMixedSizesNeitherOverlapNorMisalign) {
    auto* arena = new Arena;
    std::vector<Block> blocks;
    {
        const Arena::Scope scope(arena);
        unsigned char fill = 1;
        // Sizes just below, at and above each step of the alignment, in both regions, and
        // one too large for the arena.
        for (std::size_t size = 1; size <= 200; ++size) {
            const auto region = size % 3 == 0 ? Arena::Region::Apart : Arena::Region::Walked;
            blocks.push_back(
                {static_cast<unsigned char*>(Arena::Allocate(size, region)), size, region, fill++});
            Fill(blocks.back());
        }
        blocks.push_back({static_cast<unsigned char*>(Arena::Allocate(4000)), 4000,
                          Arena::Region::Walked, 0xEE});
        Fill(blocks.back());
        EXPECT_EQ(arena->blocksOut(), 200u);
        for (const Block& b : blocks) {
            SCOPED_TRACE(b.size);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.at) % alignof(std::max_align_t), 0u);
            EXPECT_TRUE(Intact(b));
        }

        // Every other one goes back and is taken again, refilled.
        for (std::size_t i = 0; i < blocks.size(); i += 2) {
            Arena::Free(blocks[i].at, blocks[i].size, blocks[i].region);
            blocks[i].at =
                static_cast<unsigned char*>(Arena::Allocate(blocks[i].size, blocks[i].region));
            blocks[i].fill = static_cast<unsigned char>(~blocks[i].fill);
            Fill(blocks[i]);
        }
        for (const Block& b : blocks) {
            SCOPED_TRACE(b.size);
            EXPECT_TRUE(Intact(b));
        }
    }
    // Given back outside the scope, as a frame that ends after its world's frame may be.
    for (const Block& b : blocks)
        Arena::Free(b.at, b.size, b.region);
    EXPECT_EQ(arena->blocksOut(), 0u);
    arena->Abandon();
}

// A component or routine frame of up to 56 bytes takes a room of one cache line, and rooms of
// that size made one after another begin each on a line, so a frame's walk reads one line for
// each of them, not two.
TEST(ArenaTest, BlocksOfALinesRoomLieEachInOneLine) {
    auto* arena = new Arena;
    const std::size_t sizes[] = {49, 56, 56, 50, 56};
    std::vector<void*> blocks;
    {
        const Arena::Scope scope(arena);
        for (std::size_t size : sizes)
            blocks.push_back(Arena::Allocate(size));
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(sizes[i]);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks[i]) % 64, 0u);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i)
        Arena::Free(blocks[i], sizes[i]);
    arena->Abandon();
}

// A block made with no arena current comes from the heap and goes back to it.
TEST(ArenaTest, BlocksMadeWithoutAnArenaGoBackToTheHeap) {
    ASSERT_EQ(Arena::current(), nullptr);
    void* block = Arena::Allocate(24);
    std::memset(block, 0x5A, 24);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
    Arena::Free(block, 24);
}

}  // namespace
