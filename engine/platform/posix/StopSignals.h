#pragma once

namespace engine {

/// SIGINT and SIGTERM end the run at the end of its frame, like closing the window. SDL keeps
/// a handler that is already there.
void CatchStopSignals();
/// The stop signal caught so far, or 0.
int CaughtStopSignal();

}  // namespace engine
