/*
 * Builds paths from the source and build folders that are compiled in as macros, and reads or
 * lists files below them.
 */
#include "tests/support/project_paths.h"

#include <fstream>
#include <sstream>

#include "core/files/paths.h"

namespace trov::test {

std::string source_path(std::string_view relative) {
    return join_path(TROV_SOURCE_DIR, relative);
}

std::string program_path(std::string_view name) {
    return join_path(TROV_BINARY_DIR, name);
}

std::string sample_disc_path(std::string_view name) {
    // The two literals are joined at compile time, so the macro must be a string literal.
    return join_path(TROV_BINARY_DIR "/discs", name);
}

std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A file that did not open adds nothing to the stream, which gives the empty text.
    text << in.rdbuf();
    return text.str();
}

std::vector<std::filesystem::path> source_files(std::string_view folder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    // The order of a directory iteration is unspecified, so callers cannot rely on it.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source_path(folder))) {
        const fs::path& path = entry.path();
        if (entry.is_regular_file() && (path.extension() == ".cpp" || path.extension() == ".h")) {
            files.push_back(path);
        }
    }
    return files;
}

}  // namespace trov::test
