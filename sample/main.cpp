// Writes a sample disc image from everything that the content folders register.

#include <cstdio>
#include <stdexcept>

#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/log/log.h"
#include "sample/disc/content.h"

namespace trov::sample {
namespace {

// Turns the command-line arguments into a disc image and, if a folder is named, loose copies of
// its files. The variant is looked up first, and its content is then built once for both outputs.
// A failed write travels up as an exception, which main reports before returning 1.
void write(const std::string& path, ByteSpan bytes) {
    host_make_dir(std::string(path_parent(path)));
    if (!write_host_file(path, bytes)) {
        throw std::runtime_error("cannot write " + path);
    }
}

void make_disc(const Variant& variant, const std::string& image, const char* files_folder) {
    const DiscContent content = registered_content(variant);
    write(image, content.image());
    if (files_folder) {
        for (const auto& [path, file] : content.files()) {
            write(join_path(files_folder, path), file.bytes);
        }
    }
}

}  // namespace
}  // namespace trov::sample

int main(int argc, char** argv) {
    using namespace trov;
    // Two arguments are required, so argv is read only when argc is at least 3; too few arguments
    // and an unknown variant both end in the usage text.
    const sample::Variant* variant = argc >= 3 ? sample::find_variant(argv[1]) : nullptr;
    if (!variant) {
        std::puts(
            "usage: make_sample_disc <sample|sample-pal|sample-vexlin> <out.iso> [folder]\n"
            "The folder, if given, also receives the volume's files.");
        return 1;
    }
    log_set_level(LogLevel::warning);
    try {
        sample::make_disc(*variant, argv[2], argc > 3 ? argv[3] : nullptr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
    return 0;
}
