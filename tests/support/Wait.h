#pragma once
#include <functional>

// How long any test waits for what it needs (a mixer's channel to end, a program's window, a
// frame that shows a key's effect, a program's end) before it fails: enough for a loaded
// machine under the sanitizers. A wait that succeeds lasts only as long as its condition takes.
const int WAIT_DEADLINE_MS = 60000;

// Asks `done` until it holds or `deadline_ms` have passed on the steady clock, sleeping
// `poll_ms` between asks; whether it held. The last ask comes at or after the deadline, so a
// slow probe cannot stretch the wait past one more ask.
bool WaitUntil(const std::function<bool()>& done, int deadline_ms = WAIT_DEADLINE_MS,
               int poll_ms = 10);

// Milliseconds on the steady clock since an arbitrary start: for tests that time an event.
long long SteadyMs();
