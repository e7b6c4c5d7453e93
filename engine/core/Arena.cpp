#include "engine/core/Arena.h"

#include <new>

namespace engine {

namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t) < 16 ? 16 : alignof(std::max_align_t);
// Larger blocks are rare (a scene's one big component) and go to the heap.
constexpr std::size_t kLargest = 2048;
constexpr std::size_t kChunk = 256 * 1024;

struct Header {
    Arena* arena;
    std::uint32_t sizeClass;
    std::uint32_t region;
};
static_assert(sizeof(Header) <= kAlign);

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
    const std::size_t sizeClass = (size + kAlign - 1) / kAlign;
    Arena* arena = currentArena;
    void* header = nullptr;
    if (arena && sizeClass * kAlign <= kLargest) {
        header = arena->Take(sizeClass, static_cast<std::size_t>(region));
    } else {
        arena = nullptr;
        header = ::operator new(kAlign + sizeClass * kAlign, std::align_val_t(kAlign));
    }
    *static_cast<Header*>(header) = {arena, static_cast<std::uint32_t>(sizeClass),
                                     static_cast<std::uint32_t>(region)};
    return static_cast<char*>(header) + kAlign;
}

void Arena::Free(void* block) {
    if (!block) return;
    void* header = static_cast<char*>(block) - kAlign;
    const Header h = *static_cast<Header*>(header);
    if (!h.arena) {
        ::operator delete(header, std::align_val_t(kAlign));
        return;
    }
    h.arena->Give(header, h.sizeClass, h.region);
}

void* Arena::Take(std::size_t sizeClass, std::size_t region) {
    ++blocksOut_;
    Stretch& stretch = regions_[region];
    if (sizeClass < stretch.free.size() && stretch.free[sizeClass]) {
        void* header = stretch.free[sizeClass];
        stretch.free[sizeClass] = *static_cast<void**>(header);
        return header;
    }
    const std::size_t bytes = kAlign + sizeClass * kAlign;
    if (static_cast<std::size_t>(stretch.end - stretch.next) < bytes) {
        // The rest of a chunk too small for this block stays unused.
        auto* chunk = static_cast<char*>(::operator new(kChunk, std::align_val_t(kAlign)));
        chunks_.push_back(chunk);
        stretch.next = chunk;
        stretch.end = chunk + kChunk;
    }
    void* header = stretch.next;
    stretch.next += bytes;
    return header;
}

void Arena::Give(void* header, std::size_t sizeClass, std::size_t region) {
    std::vector<void*>& free = regions_[region].free;
    if (free.size() <= sizeClass) free.resize(sizeClass + 1, nullptr);
    *static_cast<void**>(header) = free[sizeClass];
    free[sizeClass] = header;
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
