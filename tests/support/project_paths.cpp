#include "tests/support/project_paths.h"

#include "core/files/paths.h"

namespace trov::test {

std::string source_path(std::string_view relative) {
    return join_path(TROV_SOURCE_DIR, relative);
}

std::string program_path(std::string_view name) {
    return join_path(TROV_BINARY_DIR, name);
}

std::string sample_disc_path(std::string_view name) {
    return join_path(TROV_BINARY_DIR "/discs", name);
}

}  // namespace trov::test
