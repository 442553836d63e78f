/*
 * Saves the disc's textures as PNGs, lists the texture keys of one file, and converts a PCSX2 pack
 * into the textures of a mod. Dump and conversion both walk the volume's entries through the same
 * filter, and a file that throws does not end the walk. The conversion first indexes the disc's
 * textures, then matches the pack's pictures against that index. Both write into the folder that
 * output_path gives them, not straight to the one named in the arguments.
 */
#include <chrono>
#include <cstdio>

#include "core/files/host_files.h"
#include "menu/files/pmb_file.h"
#include "model/texture/clut_textures.h"
#include "model/texture/decode/replacement.h"
#include "model/texture/dump/dump.h"
#include "model/texture/dump/pcsx2_import.h"
#include "tool/command.h"

namespace trov::tool {
namespace {

using Clock = std::chrono::steady_clock;

// Used only for a mod folder that has no mod.ini yet.
constexpr std::string_view kModIni =
    "[mod]\nname = PCSX2 texture pack\ndescription = Converted from a PCSX2 texture pack.\n";

// Measured on the steady clock, so a change of the system time cannot distort it.
double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Decided by size and path alone, which spares reading files that cannot matter.
bool may_hold_textures(const Volume::Entry& entry) {
    return entry.size != 0 && texture_pack::dump_reads(entry.path);
}

int dump_textures(Disc& disc, const Args& args) {
    // Without the argument the prefix is empty, and every path starts with an empty prefix.
    const std::string prefix = args.size() > 1 ? args[1] : "";
    const Clock::time_point start = Clock::now();
    const std::optional<std::string> folder = output_path(args[0], TemporaryPlace::Kind::folder);
    if (!folder) {
        return 1;
    }
    texture_pack::Dump dump(*folder);
    bool ok = true;
    std::size_t files = 0;
    std::size_t unread = 0;
    for (const Volume::Entry& entry : disc.volume().entries()) {
        if (!entry.path.starts_with(prefix) || !may_hold_textures(entry)) {
            continue;
        }
        ++files;
        // Two kinds of failure are kept apart: `ok` turns false when something could not be
        // written, while `unread` counts the files that threw. Either one makes the command return
        // 1, but the walk goes on to the last entry.
        try {
            dump.add_file(entry.path, disc.volume().read(entry), &ok);
        } catch (const std::exception& error) {
            std::printf("  %s: %s\n", entry.path.c_str(), shown(error.what()).c_str());
            ++unread;
        }
    }
    // The &= calls finish even after an earlier failure, which a short-circuiting && would not.
    ok &= dump.finish();
    std::printf("%zu files, %zu textures saved to %s in %.1f s%s\n", files, dump.total,
                args[0].c_str(), seconds_since(start), ok ? "" : " (some could not be written)");
    if (unread != 0) {
        std::printf("%zu files could not be read\n", unread);
    }
    return ok && unread == 0 ? 0 : 1;
}

// The set, its keys and the animated textures are all read from the same bytes and share one
// index, so key i belongs to texture i.
void print_keys(const std::string& label, ByteSpan bytes) {
    const Tex1 set = Tex1::parse(bytes);
    const std::vector<std::uint64_t> keys = texture_pack::keys_of_set(bytes, 0);
    const ClutTextures animated(bytes, false);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Tex0& tex0 = set.textures[i].tex0;
        std::printf("  %s-%zu %ux%u %s%s\n", label.c_str(), i, tex0.width(), tex0.height(),
                    texture_pack::key_name(keys[i]).c_str(), animated.rgba(i) ? " anim" : "");
    }
}

int list_keys(Disc& disc, const Args& args) {
    const Bytes file = read_needed(disc.volume(), args[0]);
    // A PMB file knows where its images are, and each is listed as a set of its own, labelled
    // img0, img1 and so on. Any other file is searched for Tex1 sets, labelled set0, set1 and so
    // on.
    if (menu::PmbFile::is_pmb(file)) {
        const menu::PmbFile pages = menu::PmbFile::parse(file);
        for (std::size_t i = 0; i < pages.images.size(); ++i) {
            print_keys("img" + std::to_string(i), pages.image_data(file, i));
        }
        return 0;
    }
    const std::vector<std::size_t> offsets = find_tex1_sets(file);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        print_keys("set" + std::to_string(i), slice(file, offsets[i]));
    }
    return 0;
}

texture_pack::Pcsx2Index index_textures(const Volume& volume) {
    const Clock::time_point start = Clock::now();
    texture_pack::Pcsx2Index index;
    for (const Volume::Entry& entry : volume.entries()) {
        // Inside the loop, so that a file that throws costs only its own textures and the rest
        // still get indexed.
        try {
            if (may_hold_textures(entry)) {
                index.add_file(entry.path, volume.read(entry));
            }
        } catch (const std::exception&) {
            // The pictures that replace this file's textures show up in the report as unknown.
        }
    }
    std::printf("indexed %zu textures (%zu PCSX2 names) in %.1f s\n", index.keys.size(),
                index.names.size(), seconds_since(start));
    return index;
}

void print_report(const texture_pack::Pcsx2Import& report) {
    std::printf(
        "%zu pictures: %zu converted (%zu by name), %zu neither named nor dumped, "
        "%zu not recognized, %zu failed\n",
        report.pictures, report.converted, report.by_name, report.not_named.size(),
        report.not_recognized.size(), report.failed.size());
    const auto print_all = [](const char* heading, const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            std::printf("  %s: %s\n", heading, shown(name).c_str());
        }
    };
    print_all("not recognised", report.not_recognized);
    print_all("not named, no dump", report.not_named);
    print_all("failed", report.failed);
}

int convert_pcsx2_pack(Disc& disc, const Args& args) {
    const Volume& volume = disc.volume();
    // A path that the volume lacks gives an empty result instead of an exception.
    const ReadFn read = [&](const std::string& path) {
        const Volume::Entry* entry = volume.find(path);
        return entry ? std::optional(volume.read(*entry)) : std::nullopt;
    };
    // A mod folder that is there is added to, once the whole conversion is done.
    const std::optional<std::string> mod = output_path(args[1], TemporaryPlace::Kind::folder);
    if (!mod) {
        return 1;
    }
    // Looked for in the folder that was named, because the one to write into may be a different
    // place. A mod.ini that is already there is kept.
    const std::string ini_path = args[1] + "/mod.ini";
    // The text is written only when the first test fails. If that goes wrong the conversion still
    // runs and reports, but the command returns 1.
    const bool has_ini = host_path_exists(ini_path) || write_host_text(*mod + "/mod.ini", kModIni);
    const texture_pack::Pcsx2Import report =
        texture_pack::import_pcsx2_pack(args[0], index_textures(volume), *mod + "/textures", read);
    print_report(report);
    // Pictures that were not recognised or not named are reported without making the command fail;
    // only those under "failed" do.
    return has_ini && report.failed.empty() ? 0 : 1;
}

const Registration kCommands({
    {"tex-dump", "<outdir> [prefix]",
     "save every texture as a PNG named by its texture pack key (and textures.txt)", 1,
     dump_textures, FileWords::writes({0})},
    {"tex-keys", "<vol-path>", "list the texture pack keys of a file's textures", 1, list_keys,
     FileWords::none()},
    {"tex-pcsx2", "<pcsx2 textures/<serial> folder> <mod dir>",
     "convert a PCSX2 texture pack (replacements/ named like dumps/) into a mod's textures/", 2,
     convert_pcsx2_pack, FileWords::reads_and_writes({0}, {1})},
});

}  // namespace
}  // namespace trov::tool
