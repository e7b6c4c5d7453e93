/*
 * The handler only stores the signal's number in a flag, which CaughtStopSignal hands to whoever
 * polls it.
 */
#include "engine/platform/posix/StopSignals.h"

#include <csignal>
#include <initializer_list>

#include <signal.h>

namespace engine {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    stopSignal = signal;
}

}  // namespace

void CatchStopSignals() {
    // Zeroed flags leave out SA_RESTART, so blocked calls can fail with EINTR.
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM})
        sigaction(signal, &action, nullptr);
}

int CaughtStopSignal() {
    return stopSignal;
}

}  // namespace engine
