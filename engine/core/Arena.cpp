#include "engine/core/Arena.h"

#include <new>

namespace engine {

namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t) < 16 ? 16 : alignof(std::max_align_t);
// The arena a block came from sits in the word before it: each block's room begins one word
// short of an aligned address, so a block of n bytes takes n + 8 rounded up to the alignment,
// not n rounded up and a whole aligned header besides.
constexpr std::size_t kHeader = sizeof(Arena*);
static_assert(kHeader < kAlign);
// Larger blocks are rare (a scene's one big component) and go to the heap.
constexpr std::size_t kLargest = 2048;
constexpr std::size_t kChunk = 256 * 1024;

std::size_t SizeClass(std::size_t size) {
    return (size + kHeader + kAlign - 1) / kAlign;
}

Arena*& ArenaOf(void* block) {
    return *reinterpret_cast<Arena**>(static_cast<char*>(block) - kHeader);
}

thread_local Arena* currentArena = nullptr;

}  // namespace

Arena* Arena::current() {
    return currentArena;
}

Arena::Scope::Scope(Arena* arena) : previous_(currentArena) {
    currentArena = arena;
}

Arena::Scope::~Scope() {
    currentArena = previous_;
}

void* Arena::Allocate(std::size_t size, Region region) {
    const std::size_t sizeClass = SizeClass(size);
    Arena* arena = currentArena;
    void* block = nullptr;
    if (arena && sizeClass * kAlign <= kLargest) {
        block = arena->Take(sizeClass, static_cast<std::size_t>(region));
    } else {
        arena = nullptr;
        auto* base = static_cast<char*>(::operator new(kAlign + size, std::align_val_t(kAlign)));
        block = base + kAlign;
    }
    ArenaOf(block) = arena;
    return block;
}

void Arena::Free(void* block, std::size_t size, Region region) {
    if (!block) return;
    Arena* arena = ArenaOf(block);
    if (!arena) {
        ::operator delete(static_cast<char*>(block) - kAlign, std::align_val_t(kAlign));
        return;
    }
    arena->Give(block, SizeClass(size), static_cast<std::size_t>(region));
}

void* Arena::Take(std::size_t sizeClass, std::size_t region) {
    ++blocksOut_;
    Stretch& stretch = regions_[region];
    if (sizeClass < stretch.free.size() && stretch.free[sizeClass]) {
        void* block = stretch.free[sizeClass];
        stretch.free[sizeClass] = *static_cast<void**>(block);
        return block;
    }
    const std::size_t bytes = sizeClass * kAlign;
    if (static_cast<std::size_t>(stretch.end - stretch.next) < bytes) {
        // The rest of a chunk too small for this block stays unused.
        auto* chunk = static_cast<char*>(::operator new(kChunk, std::align_val_t(kAlign)));
        chunks_.push_back(chunk);
        // The first block's arena word fills the end of the first aligned slot.
        stretch.next = chunk + kAlign - kHeader;
        stretch.end = chunk + kChunk;
    }
    void* block = stretch.next + kHeader;
    stretch.next += bytes;
    return block;
}

void Arena::Give(void* block, std::size_t sizeClass, std::size_t region) {
    std::vector<void*>& free = regions_[region].free;
    if (free.size() <= sizeClass) free.resize(sizeClass + 1, nullptr);
    *static_cast<void**>(block) = free[sizeClass];
    free[sizeClass] = block;
    if (--blocksOut_ == 0 && abandoned_) delete this;
}

void Arena::Abandon() {
    if (currentArena == this) currentArena = nullptr;
    abandoned_ = true;
    if (blocksOut_ == 0) delete this;
}

Arena::~Arena() {
    for (char* chunk : chunks_)
        ::operator delete(chunk, std::align_val_t(kAlign));
}

}  // namespace engine
