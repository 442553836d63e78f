/*
 * Reads a file named by a mod, as bytes or as text, with `kLargestModFile` as the limit; a failed
 * read gives nothing in both forms.
 */
#include "data/mod_files/mod_file_read.h"

#include "core/files/bounded_read.h"

namespace trov::data {

std::optional<Bytes> read_mod_file(const std::string& path) {
    return read_regular_host_file(path, kLargestModFile);
}

std::optional<std::string> read_mod_text(const std::string& path) {
    const std::optional<Bytes> bytes = read_mod_file(path);
    return bytes ? std::optional<std::string>(as_text(*bytes)) : std::nullopt;
}

}  // namespace trov::data
