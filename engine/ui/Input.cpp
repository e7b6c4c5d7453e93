#include "engine/ui/Input.h"

#include <algorithm>

namespace engine {

void Input::Dispatch() {
    delivering_.swap(queue_);
    for (const InputEvent& e : delivering_) {
        if (e.kind == InputEvent::Kind::KeyDown) keysHeld_.insert(e.name);
        if (e.kind == InputEvent::Kind::KeyUp) keysHeld_.erase(e.name);
        for (std::size_t i = 0; i < sinks_.size(); ++i)
            sinks_[i]->HandleInput(e);
    }
    delivering_.clear();
}

void Input::RemoveSink(InputSink* sink) {
    std::erase(sinks_, sink);
}

}  // namespace engine
