#include "engine/core/Routine.h"

#include "engine/core/Arena.h"

namespace engine {

void* Routine::promise_type::operator new(std::size_t size) {
    return Arena::Allocate(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) {
    Arena::Free(frame, size);
}

// The states lie apart from the frames: a frame's walk never reads them.
void* RoutineState::operator new(std::size_t size) {
    return Arena::Allocate(size, Arena::Region::Apart);
}

void RoutineState::operator delete(void* block, std::size_t size) {
    Arena::Free(block, size, Arena::Region::Apart);
}

}  // namespace engine
