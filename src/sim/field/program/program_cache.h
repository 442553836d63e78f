#pragma once

#include <memory>
#include <mutex>
#include <string>

// The open disc's program data, which takes long enough to find that the search starts in the
// background as soon as the disc is opened. One cache serves the whole process, from any thread.

namespace trov {
class Vfs;
}

namespace trov::sim::exact {
struct ProgramData;
}

namespace trov::race {

void prepare_program_data(const Vfs& vfs);

/// For when the disc is closed. It waits for a search that is still running.
void forget_program_data();

/// Waits for the prepared search, or makes one if this disc has none. Null on failure, with the
/// reason in `*error` if that is given.
std::shared_ptr<const sim::exact::ProgramData> exact_program_data(const Vfs& vfs,
                                                                  std::string* error = nullptr);

/// Guards this cache and the course cache alike, so that a course is not loaded while the
/// program it runs on is being decoded.
std::mutex& race_data_mutex();

}  // namespace trov::race
