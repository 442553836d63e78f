// Without libFuzzer, trov_fuzz lists the readers or writes the seeds of one.

#include <cstdio>
#include <stdexcept>

#include "core/files/host_files.h"
#include "core/log/log.h"
#include "disc/disc.h"
#include "fuzz/reader.h"

namespace trov::fuzz {
namespace {

/// A seed that its own reader refuses would start the search in the wrong place, so each is tried.
void write_seeds(const std::string& name, const std::string& disc_path, const std::string& folder) {
    const Reader* reader = find_reader(name);
    if (!reader) {
        throw std::runtime_error("no reader " + name);
    }
    host_make_dir(folder);
    const std::vector<Bytes> seeds = reader->seeds(*Disc::open(disc_path));
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        reader->read(seeds[i]);
        if (!write_host_file(folder + "/seed" + std::to_string(i), seeds[i])) {
            throw std::runtime_error("cannot write to " + folder);
        }
    }
    std::printf("%s: %zu seeds\n", reader->name, seeds.size());
}

}  // namespace
}  // namespace trov::fuzz

int main(int argc, char** argv) {
    using namespace trov;
    if (argc != 4) {
        std::fputs("usage: trov_fuzz <reader> <disc.iso> <seed folder>; the readers are:\n",
                   stderr);
        for (const fuzz::Reader& reader : fuzz::readers()) {
            std::puts(reader.name);
        }
        return argc == 1 ? 0 : 1;
    }
    log_set_level(LogLevel::error);
    try {
        fuzz::write_seeds(argv[1], argv[2], argv[3]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
    return 0;
}
