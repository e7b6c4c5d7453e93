#include "engine/core/Arena.h"

#include <new>

namespace engine {

namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t) < 16 ? 16 : alignof(std::max_align_t);
// The arena a block came from sits in the last word of the block's room: a block of n bytes
// takes n + 8 rounded up to the alignment, and the block itself begins where its room does, so
// that a room of a cache line's size holds its block in that one line.
constexpr std::size_t kHeader = sizeof(Arena*);
static_assert(kHeader < kAlign);
// Chunks begin on a cache line, and so do rooms of a line's size that follow each other.
constexpr std::size_t kLine = 64;
// Larger blocks are rare (a scene's one big component) and go to the heap.
constexpr std::size_t kLargest = 2048;
constexpr std::size_t kChunk = 256 * 1024;

std::size_t SizeClass(std::size_t size) {
    return (size + kHeader + kAlign - 1) / kAlign;
}

Arena*& ArenaOf(void* block, std::size_t sizeClass) {
    return *reinterpret_cast<Arena**>(static_cast<char*>(block) + sizeClass * kAlign - kHeader);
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
        block = ::operator new(sizeClass* kAlign, std::align_val_t(kAlign));
    }
    ArenaOf(block, sizeClass) = arena;
    return block;
}

void Arena::Free(void* block, std::size_t size, Region region) {
    if (!block) return;
    const std::size_t sizeClass = SizeClass(size);
    Arena* arena = ArenaOf(block, sizeClass);
    if (!arena) {
        ::operator delete(block, std::align_val_t(kAlign));
        return;
    }
    arena->Give(block, sizeClass, static_cast<std::size_t>(region));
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
        auto* chunk = static_cast<char*>(::operator new(kChunk, std::align_val_t(kLine)));
        chunks_.push_back(chunk);
        stretch.next = chunk;
        stretch.end = chunk + kChunk;
    }
    if (stretch.free.size() <= sizeClass) stretch.free.resize(sizeClass + 1, nullptr);
    void* block = stretch.next;
    stretch.next += bytes;
    return block;
}

void Arena::Give(void* block, std::size_t sizeClass, std::size_t region) {
    // Take made room for the size class, so that giving back calls nothing and saves no
    // registers.
    std::vector<void*>& free = regions_[region].free;
    *static_cast<void**>(block) = free[sizeClass];
    free[sizeClass] = block;
    if (--blocksOut_ == 0 && abandoned_) [[unlikely]]
        Release();
}

void Arena::Release() {
    delete this;
}

void Arena::Abandon() {
    if (currentArena == this) currentArena = nullptr;
    abandoned_ = true;
    if (blocksOut_ == 0) delete this;
}

Arena::~Arena() {
    for (char* chunk : chunks_)
        ::operator delete(chunk, std::align_val_t(kLine));
}

}  // namespace engine
