// Writes a disc's product configuration as the disc holds it, and what the engine reads of it,
// for a reader written apart to compare.

#include <cstdio>
#include <fstream>
#include <memory>

#include "disc/disc.h"
#include "disc/disc_facts.h"
#include "disc/release/region.h"
#include "disc/vfs.h"
#include "game/data/gcf.h"

namespace {

// Quotes and backslashes each gain a leading backslash, so an entry name such as a"b goes into the
// JSON string as a\"b and does not end it early.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: gcf_dump <disc.iso> <out.gcf> <out.json>\n");
        return 2;
    }
    // `files` is built on a pointer to this disc's volume, so the disc has to stay alive as long
    // as anything is read through it.
    const std::unique_ptr<trov::Disc> disc = trov::Disc::open(argv[1]);
    const trov::Vfs files(&disc->volume());
    const std::string path = trov::region_data(files.reader()).gcf_path();
    const std::optional<trov::Bytes> bytes = files.read(path);
    if (!bytes) {
        std::fprintf(stderr, "%s: no %s\n", argv[1], path.c_str());
        return 1;
    }
    // The stream is a temporary: it closes at the end of this statement, so the raw bytes are
    // written out before the parse gets to say anything about them.
    std::ofstream(argv[2], std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()),
               static_cast<std::streamsize>(bytes->size()));
    const trov::game::Gcf gcf = trov::game::Gcf::parse(*bytes);
    std::ofstream json(argv[3]);
    json << "[";
    for (std::size_t s = 0; s < gcf.sections.size(); ++s) {
        const trov::game::Gcf::Section& section = gcf.sections[s];
        json << (s ? "," : "") << "{\"id\":" << section.id << ",\"entries\":[";
        for (std::size_t e = 0; e < section.entries.size(); ++e) {
            const trov::game::Gcf::Entry& entry = section.entries[e];
            // `entry.data` points into the bytes the parsed configuration holds, so the
            // subtraction gives an offset from their start. It must be taken against `gcf.bytes`,
            // not the `bytes` read above, which is a separate object.
            json << (e ? "," : "") << "{\"name\":\"" << escaped(entry.name)
                 << "\",\"start\":" << (entry.data - gcf.bytes.data()) << ",\"size\":" << entry.size
                 << "}";
        }
        json << "]}";
    }
    json << "]\n";
    return 0;
}
