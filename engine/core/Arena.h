#pragma once
// Memory of one world's components and routines, handed out from large chunks so that what a
// frame walks lies together, in the order it was made, instead of wherever the heap put it.
//
// Each block's room ends with the arena it came from, so it can be given back from anywhere; a
// block made while no arena is current comes from the heap and goes back there. Blocks are
// given back with their size (every class made here has a sized operator delete), so that no
// size need be kept beside them, and so that the arena's word can be found past the block. Blocks
// of a size are reused once given back. An arena whose world has gone lives on until its last block
// is given back (a routine that was made but never started may outlive its world).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Arena {
  public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    /// Blocks of each region lie together: what a frame walks, and what it seldom reads.
    enum class Region { Walked, Apart };

    /// At least `size` bytes, aligned for any type, from the current arena or the heap.
    static void* Allocate(std::size_t size, Region region = Region::Walked);
    /// Gives back a block from Allocate with the same size and region, to whichever arena (or
    /// the heap) it came from.
    static void Free(void* block, std::size_t size, Region region = Region::Walked);

    /// The arena new blocks come from on this thread, or nullptr (the heap).
    static Arena* current();

    /// Makes an arena current for as long as it lives, then the one before again.
    class Scope {
      public:
        explicit Scope(Arena* arena);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Arena* previous_;
    };

    /// The world lets go: the arena is freed now if no block is out, else with its last one.
    void Abandon();

    std::size_t blocksOut() const { return blocksOut_; }

  private:
    ~Arena();
    void* Take(std::size_t sizeClass, std::size_t region);
    void Give(void* block, std::size_t sizeClass, std::size_t region);
    // Frees the abandoned arena with its last block; out of line, out of Give's way.
    [[gnu::noinline]] void Release();

    struct Stretch {
        char* next = nullptr;
        char* end = nullptr;
        std::vector<void*> free;  // by size class, each the head of a list through the blocks
    };
    std::vector<char*> chunks_;
    Stretch regions_[2];
    std::size_t blocksOut_ = 0;
    bool abandoned_ = false;
};

}  // namespace engine
