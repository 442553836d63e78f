/*
 * Makes writes past the limit fail with EFBIG.
 */
#include "core/files/file_size_signal.h"

#include <csignal>

namespace trov {

// Child processes inherit the ignored signal, even across exec.
void fail_writes_past_the_file_size_limit() {
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace trov
