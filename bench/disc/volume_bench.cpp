// Reading every file of the sample disc through the Vfs should cost little more than reading and
// inflating the same bytes with nothing in between: at most 1.25 times as much.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>

#include "core/bytes/compression.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "tests/support/project_paths.h"

namespace trov {
namespace {

void ReadVolume(benchmark::State& state) {
    const std::unique_ptr<Disc> disc = Disc::open(test::sample_disc_path());
    // Built on a pointer into the disc, so the disc is declared first and destroyed last.
    const Vfs vfs(&disc->volume());
    for (auto _ : state) {
        for (const Volume::Entry& entry : disc->volume().entries()) {
            benchmark::DoNotOptimize(vfs.read(entry.path));
        }
    }
}
BENCHMARK(ReadVolume)->Unit(benchmark::kMillisecond);

// `size` must be the entry's full inflated length, since a single call with Z_FINISH has to fit
// the whole output.
Bytes inflate_at_once(Bytes& packed, std::size_t size) {
    Bytes content(size);
    // Zeroed because inflateInit2 reads the allocator and input fields; null allocators select
    // zlib's own.
    z_stream stream{};
    inflateInit2(&stream, kGzipWindowBits);
    stream.next_in = packed.data();
    stream.avail_in = packed.size();
    stream.next_out = content.data();
    stream.avail_out = size;
    inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    return content;
}

// The baseline for ReadVolume, over the same entries in the same order: 40 ms here allows 50 ms
// there.
void ReadVolumeDirectly(benchmark::State& state) {
    const std::string path = test::sample_disc_path();
    const std::unique_ptr<Disc> disc = Disc::open(path);
    const auto [layer, volume] = disc->find_file("ZV3.VOL").value();
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               std::fclose);
    for (auto _ : state) {
        for (const Volume::Entry& entry : disc->volume().entries()) {
            Bytes stored(entry.stored);
            // An entry's sector counts from the volume's start and the volume's from the layer's:
            // a volume at 1000 with an entry at 5 is read from the layer's sector 1005.
            std::fseek(file.get(), layer->offset_of(volume.sector + entry.sector), SEEK_SET);
            benchmark::DoNotOptimize(std::fread(stored.data(), 1, stored.size(), file.get()));
            if (entry.compressed) {
                benchmark::DoNotOptimize(inflate_at_once(stored, entry.size));
            }
        }
    }
}
BENCHMARK(ReadVolumeDirectly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trov
