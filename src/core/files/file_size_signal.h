#pragma once

// A process whose file-size limit (`ulimit -f`) a write would pass is killed by a signal unless it
// ignores it; ignored, the write fails as on a full disk and is reported as any failed write is,
// with nothing half-written left behind. Both programs call this first thing, on the main thread.

namespace trov {

void fail_writes_past_the_file_size_limit();

}  // namespace trov
