#pragma once
// Makes every picture and sound on worker threads at start-up, so that the first frames find
// them ready instead of drawing and synthesising on the main thread.
#include <atomic>
#include <thread>
#include <vector>

namespace engine {

class PictureLibrary;
class ClipLibrary;

class Prewarmer {
  public:
    /// The libraries must outlive the Prewarmer; nothing may be added to them meanwhile.
    Prewarmer(const PictureLibrary& pictures, const ClipLibrary& clips);
    /// Stops taking new work and waits for the pieces under way.
    ~Prewarmer();
    Prewarmer(const Prewarmer&) = delete;
    Prewarmer& operator=(const Prewarmer&) = delete;

  private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> workers_;
};

}  // namespace engine
