// Commands about the disc as a whole.

#include <cstdio>

#include "core/files/paths.h"
#include "disc/files/core_image.h"
#include "tool/command.h"

namespace trov::tool {
namespace {

// A verified disc is called that even when it is also reported working.
const char* status_of(const DiscInfo& info) {
    if (info.verified) {
        return "verified";
    }
    return info.reported_working ? "reported working" : "unverified";
}

void print_volume_size(const Volume& volume) {
    unsigned long long compressed = 0;
    unsigned long long bytes = 0;
    for (const Volume::Entry& entry : volume.entries()) {
        // Adds 1 for each compressed entry, since the flag counts as 0 or 1.
        compressed += entry.compressed;
        bytes += entry.size;
    }
    std::printf("ZV3.VOL   : %zu files (%llu compressed), %.1f MiB\n", volume.entries().size(),
                compressed, static_cast<double>(bytes) / (1 << 20));
}

int identify(Disc& disc, const Args&) {
    const DiscInfo& info = disc.info();
    // These texts come from the disc, so each goes through `shown` before it reaches the terminal.
    // The temporary strings live until the call ends.
    std::printf(
        "Volume ID : %s\nSerial    : %s\nVersion   : %s\nVideo     : %s\nStatus    : %s (%s)\n",
        shown(info.volume_id).c_str(), shown(info.serial).c_str(), shown(info.version).c_str(),
        shown(info.video_mode).c_str(), status_of(info), shown(info.title).c_str());
    std::printf("Files     : %s%s\nDisc key  : %s\n", shown(info.files).c_str(),
                info.files_differ ? " (modified: not the release's)" : "", shown(info.key).c_str());
    // If reading or decoding throws, the lines above have already been printed.
    const CoreImage program = CoreImage::decode(disc.read_core_zv3());
    std::printf("CORE.ZV3  : %zu bytes at 0x%08X, entry 0x%08X\n", program.bytes.size(),
                program.base, program.entry);
    print_volume_size(disc.volume());
    return 0;
}

int list(Disc& disc, const Args& args) {
    // The folder is optional; without it the listing starts at the top of the volume.
    const std::string folder = args.empty() ? "" : args[0];
    for (const std::string& name : disc.volume().list_dir(folder)) {
        // A listed name with no entry of its own is a folder.
        if (const Volume::Entry* entry = disc.volume().find(join_path(folder, name))) {
            std::printf("%10u %s %s\n", entry->size, entry->compressed ? "z" : " ",
                        shown(name).c_str());
        } else {
            std::printf("%10s   %s\n", "<dir>", shown(name).c_str());
        }
    }
    return 0;
}

int extract(Disc& disc, const Args& args) {
    std::size_t count = 0;
    for (const Volume::Entry& entry : disc.volume().entries()) {
        // A plain comparison of text, not of folders: the prefix "a/b" also takes "a/bc". Both
        // words can be indexed because the table below asks for at least two.
        if (!entry.path.starts_with(args[0])) {
            continue;
        }
        // Stops at the first failure, which `save_under` has already reported. Files saved before
        // it are not counted out loud.
        if (!save_under(args[1], entry.path, disc.volume().read(entry))) {
            return 1;
        }
        ++count;
    }
    // A prefix that matches nothing prints 0 and still succeeds.
    std::printf("extracted %zu files\n", count);
    return 0;
}

// Built before `main` runs, which puts these rows in the shared list. `writes({1})` marks the
// second word, the output folder, as a place that is written to.
const Registration kCommands({
    {"info", "", "identify the disc", 0, identify, FileWords::none()},
    {"ls", "[dir]", "list ZV3.VOL contents", 0, list, FileWords::none()},
    {"extract", "<prefix> <outdir>", "extract VOL files under prefix (decompressed)", 2, extract,
     FileWords::writes({1})},
});

}  // namespace
}  // namespace trov::tool
