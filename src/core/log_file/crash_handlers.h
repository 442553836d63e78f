#pragma once

namespace trov::platform {

/// Makes an uncaught exception or a fatal signal leave its cause, and a backtrace, at the end of
/// the log before the process dies as it otherwise would. Only the first call does anything.
void install_crash_handlers();

/// Fails on purpose, for TROV_CRASH_TEST: "throw", "segv" or "abort". Returns for any other kind.
void crash_test(const char* kind);

}  // namespace trov::platform
