/*
 * Polls a condition on the steady clock until it holds or a deadline passes, so a test waits only
 * as long as it must.
 */
#include "support/Wait.h"

#include <chrono>
#include <thread>

long long SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool WaitUntil(const std::function<bool()>& done, int deadline_ms, int poll_ms) {
  const long long end = SteadyMs() + deadline_ms;
  for (;;) {
    // The time is read before the ask, so a condition that holds at this ask still succeeds even
    // if the ask ran past the deadline.
    const bool late = SteadyMs() >= end;
    if (done()) return true;
    if (late) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(poll_ms));
  }
}
