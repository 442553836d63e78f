/*
 * Keeps a test's files in a folder of their own under the system's temporary directory, made by
 * the constructor and removed by the destructor.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>

#include "core/files/host_files.h"
#include "core/files/paths.h"

namespace trov::test {

TempDir::TempDir() : path_(std::filesystem::temp_directory_path() / "trov-test-XXXXXX") {
    // mkdtemp() writes the chosen letters over the X's in path_ itself, so path_ then names the
    // real folder.
    if (!mkdtemp(path_.data())) {
        throw std::runtime_error("cannot create " + path_);
    }
}

TempDir::~TempDir() {
    // With an error_code, remove_all() reports a failure instead of throwing, which would end the
    // program in a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::path(std::string_view name) const {
    return join_path(path_, name);
}

std::string TempDir::write(std::string_view name, ByteSpan bytes) const {
    const std::string file = path(name);
    if (!host_make_dir(std::string(path_parent(file))) || !write_host_file(file, bytes)) {
        throw std::runtime_error("cannot write " + file);
    }
    return file;
}

std::string TempDir::write(std::string_view name, std::string_view text) const {
    return write(name, as_bytes(text));
}

Bytes TempDir::read(std::string_view name) const {
    std::optional<Bytes> bytes = read_host_file(path(name));
    if (!bytes) {
        throw std::runtime_error("cannot read " + path(name));
    }
    return std::move(*bytes);
}

std::string TempDir::read_text(std::string_view name) const {
    return std::string(as_text(read(name)));
}

}  // namespace trov::test
