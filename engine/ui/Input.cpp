/*
 * Delivers the queued events to the sinks in order and keeps the held keys, connected pads and
 * seats in step, so a sink that asks during delivery sees the state as of that event.
 */
#include "engine/ui/Input.h"

#include <algorithm>

namespace engine {

void Input::Dispatch() {
    // Swapped out first, so an event pushed by a sink during delivery lands in queue_ and waits
    // for the next call.
    delivering_.swap(queue_);
    for (const InputEvent& e : delivering_) {
        if (e.kind == InputEvent::Kind::KeyDown) keysHeld_.insert(e.name);
        if (e.kind == InputEvent::Kind::KeyUp) keysHeld_.erase(e.name);
        // A pad is connected once until it is removed, whoever says so again.
        if (e.kind == InputEvent::Kind::PadAdded && !padsConnected_.insert(e.finger).second)
            continue;
        if (e.kind == InputEvent::Kind::PadRemoved && padsConnected_.erase(e.finger) == 0) continue;
        // A pad that finds both seats taken stays connected without one; a seat freed later is not
        // handed to it.
        if (e.kind == InputEvent::Kind::PadAdded)
            for (auto& seat : seats_)
                if (!seat) {
                    seat = e.finger;
                    break;
                }
        for (std::size_t i = 0; i < sinks_.size(); ++i)
            sinks_[i]->HandleInput(e);
        if (e.kind == InputEvent::Kind::PadRemoved)
            for (auto& seat : seats_)
                if (seat == e.finger) seat.reset();
    }
    delivering_.clear();
}

void Input::RemoveSink(InputSink* sink) {
    std::erase(sinks_, sink);
}

}  // namespace engine

namespace engine {

std::optional<PadSeat> Input::SeatOf(std::int64_t pad) const {
    for (int i = 0; i < 2; ++i)
        if (seats_[i] == pad) return static_cast<PadSeat>(i);
    return std::nullopt;
}

std::optional<std::int64_t> Input::PadIn(PadSeat seat) const {
    return seats_[static_cast<int>(seat)];
}

}  // namespace engine
