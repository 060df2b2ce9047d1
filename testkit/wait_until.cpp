/*
 * Polls a condition, sleeping 10 ms after each failed attempt.
 */
#include "testkit/wait_until.h"

#include <chrono>
#include <thread>

bool WaitUntil(const std::function<bool()>& done, int attempts) {
    for (int attempt = 0; attempt < attempts && !done(); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Asked again even after a true answer, so `done` must bear repeated calls.
    return done();
}
