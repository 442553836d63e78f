// `misc-survey`: reads the disc's smaller data files and prints a statistic of each kind.

#include <cstdio>
#include <limits>
#include <map>
#include <set>

#include "core/bytes/format_error.h"
#include "core/text/strings.h"
#include "disc/db/containers.h"
#include "game/paints/car_colors.h"
#include "model/builder/build_model.h"
#include "model/mesh/zvm1.h"
#include "model/prize/prm.h"
#include "model/prize/prm_model.h"
#include "model/texture/gs_memory.h"
#include "model/texture/tex1.h"
#include "race/camera/direction/zvrc_script.h"
#include "sim/record/demo/demo_replay.h"
#include "tool/command.h"

namespace trov::tool {
namespace {

constexpr const char* kColors = "database/carcolor.db";
constexpr const char* kColorNames = "database/carcolor.sdb";
constexpr const char* kParticles = "race/particle.img";
// Definitions and model entries both take 16 bytes, so this one size steps through both tables.
constexpr std::size_t kColorRecord = 16;

// Ranges over the scenes that share a group key. The lowest values start at the largest number so
// that the first file replaces them; survey_scene fills a group as soon as it creates it, so those
// start values are not printed.
struct SceneGroup {
    std::size_t files = 0;
    std::size_t fewest_keys = std::numeric_limits<std::size_t>::max();
    std::size_t most_keys = 0;
    std::size_t fewest_triangles = std::numeric_limits<std::size_t>::max();
    std::size_t most_triangles = 0;
};

// Running totals that the survey functions add to and print_summary prints. A file is counted as
// met before it is parsed and as read once that has worked, so the gap between the two numbers is
// the failures.
struct Survey {
    std::size_t run_files = 0;
    std::size_t runs_read = 0;
    std::map<std::string, std::size_t> run_errors;
    std::size_t thumbnails = 0;
    std::map<std::size_t, std::size_t> thumbnail_sizes;
    std::size_t models = 0;
    std::size_t models_read = 0;
    std::size_t skinned = 0;
    std::size_t scenes = 0;
    std::size_t scenes_read = 0;
    std::map<std::string, SceneGroup> groups;
};

// An absent file gives nullopt, which the callers treat as nothing to survey rather than as a
// failure.
std::optional<Bytes> read_entry(const Volume& volume, const std::string& path) {
    const Volume::Entry* entry = volume.find(path);
    return entry ? std::optional(volume.read(*entry)) : std::nullopt;
}

/// The highest name word that the colour definitions use, with the definitions' ids.
std::uint32_t read_definitions(ByteSpan table, std::set<std::uint32_t>& ids) {
    // The word at byte 16 is where the definitions start: a count, then the records. The read
    // needs 20 bytes, which survey_colors has ensured. Offsets are kept in 64 bits so that adding
    // to a large value from the file cannot wrap past the size checks.
    const std::uint64_t at = read_u32(table, 16);
    std::uint32_t highest = 0;
    if (at + 4 > table.size()) {
        return highest;
    }
    const std::uint32_t count = read_u32(table, at);
    for (std::uint64_t k = 0; k < count; ++k) {
        const std::uint64_t record = at + 4 + kColorRecord * k;
        // Stops at the last whole record when the count promises more than the table holds. With
        // at = 100 and k = 2 the record starts at 136 and needs a table of 152 bytes.
        if (record + kColorRecord > table.size()) {
            break;
        }
        ids.insert(read_u32(table, record));
        // A record holds its id first and then two name words; the higher of the two is what
        // survey_color_names checks against the string table.
        highest = std::max({highest, read_u32(table, record + 4), read_u32(table, record + 8)});
    }
    return highest;
}

/// Each of these is false when its file is there but could not be read.
bool survey_color_names(const Volume& volume, std::uint32_t highest) {
    const std::optional<Bytes> names = read_entry(volume, kColorNames);
    if (!names) {
        return true;
    }
    try {
        const db::StringTable strings = db::StringTable::parse(*names);
        std::printf("%s: %zu strings; the definitions' name words reach %u (%s)\n", kColorNames,
                    strings.strings.size(), highest,
                    highest < strings.strings.size() ? "in range" : "OUT OF RANGE");
        return true;
    } catch (const std::exception& fault) {
        std::printf("%s: FAILED %s\n", kColorNames, shown(fault.what()).c_str());
        return false;
    }
}

bool survey_colors(const Volume& volume) {
    const std::optional<Bytes> table = read_entry(volume, kColors);
    if (!table) {
        return true;
    }
    race::CarColors colors;
    // The size test must come first: it covers the header words at 8, 12 and 16 that are read
    // below. The parsed colors serve just as a check here, since the statistics come from the raw
    // table.
    if (table->size() < 24 || !as_text(*table).starts_with("ZV2K") || !colors.parse(*table)) {
        std::printf("%s: FAILED (%zu bytes)\n", kColors, table->size());
        return false;
    }
    std::set<std::uint32_t> ids;
    const std::uint32_t highest = read_definitions(*table, ids);
    const std::uint32_t models = read_u32(*table, 8);
    const std::uint64_t base = read_u32(*table, 12);
    std::size_t listed = 0;
    std::size_t largest = 0;
    std::size_t undefined = 0;
    // The model records follow the 24-byte header. In each, the word at 8 is the number of colours
    // and the word at 12 the place of its list, counted from base.
    for (std::uint64_t m = 0; m < models; ++m) {
        const std::uint64_t record = 24 + kColorRecord * m;
        if (record + kColorRecord > table->size()) {
            break;
        }
        const std::uint32_t count = read_u32(*table, record + 8);
        largest = std::max<std::size_t>(largest, count);
        // The two low bits of the offset are cleared to reach a whole word: with base 0x400 an
        // offset of 0x13 gives 0x410.
        const std::uint64_t list = base + (read_u32(*table, record + 12) & ~3u);
        // Only ids that lie inside the table are counted as listed, while largest takes the count
        // as the record states it.
        for (std::uint64_t k = 0; k < count && list + 4 * k + 4 <= table->size(); ++k) {
            ++listed;
            // Adds one for an id that read_definitions did not collect, so the definitions must be
            // read before this loop.
            undefined += !ids.contains(read_u32(*table, list + 4 * k));
        }
    }
    std::printf(
        "%s: %u models, %zu colours listed (at most %zu a model, %zu without a "
        "definition), %zu definitions\n",
        kColors, models, listed, largest, undefined, ids.size());
    return survey_color_names(volume, highest);
}

bool survey_particles(const Volume& volume) {
    const std::optional<Bytes> bytes = read_entry(volume, kParticles);
    if (!bytes) {
        return true;
    }
    try {
        const Tex1 set = Tex1::parse(*bytes);
        GsMemory memory;
        // decode reads the pictures out of memory, so the upload has to come first.
        set.upload(*bytes, memory);
        std::printf("%s: %zu bytes, %zu textures:", kParticles, bytes->size(), set.textures.size());
        for (std::size_t i = 0; i < set.textures.size(); ++i) {
            const Tex1::Image image = set.decode(memory, i);
            std::size_t lit = 0;
            for (const std::uint32_t pixel : image.rgba) {
                // The mask drops the top byte, so a pixel of 0x80000000 has no colour and does not
                // count as lit.
                lit += (pixel & 0xFFFFFF) != 0;
            }
            // Multiplying before dividing keeps the whole-number percentage: 50 of 200 gives 25,
            // where 50 / 200 alone would be 0. An empty image would otherwise divide by zero.
            const std::size_t share = image.rgba.empty() ? 0 : lit * 100 / image.rgba.size();
            std::printf(" %ux%u (%zu%% lit)", image.width, image.height, share);
        }
        std::printf("\n");
        return true;
    } catch (const std::exception& fault) {
        std::printf("%s: FAILED %s\n", kParticles, shown(fault.what()).c_str());
        return false;
    }
}

// Prints how many records and stills a script has, and how often each flags value occurs. A file
// of the wrong kind throws, and misc_survey turns that into a FAILED line.
void survey_script(const std::string& path, ByteSpan bytes) {
    if (bytes.size() < 64 || !as_text(bytes).starts_with("ZVRC")) {
        throw FormatError(strprintf("not a ZVRC script (%zu bytes)", bytes.size()));
    }
    const race::ZvrcScript script = race::ZvrcScript::parse(bytes);
    std::map<std::uint32_t, std::size_t> kinds;
    for (const race::ZvrcRecord& shot : script.shots) {
        ++kinds[shot.flags];
    }
    std::printf("%s: %zu records, %zu stills; kinds", path.c_str(), script.shots.size(),
                script.lap_variants.size());
    for (const auto& [kind, count] : kinds) {
        std::printf(" 0x%X x%zu", kind, count);
    }
    std::printf("\n");
}

// Unlike the script, model and scene functions, this reports a file that will not parse without
// throwing. The failure shows up later as runs_read staying below run_files, which misc_survey
// compares for its exit status.
void survey_run(const std::string& path, ByteSpan bytes, Survey& survey) {
    ++survey.run_files;
    std::string error;
    if (race::DemoReplay::parse(bytes, &error)) {
        ++survey.runs_read;
        return;
    }
    // Gives failures without a message a text of their own, as the message is the key that they
    // are tallied under.
    if (error.empty()) {
        error = "not a replay";
    }
    ++survey.run_errors[error];
    std::printf("%s: %s\n", path.c_str(), shown(error).c_str());
}

void survey_model(const std::string& path, ByteSpan bytes, Survey& survey) {
    ++survey.models;
    if (!zvm1::Zvm1::is_zvm1(bytes)) {
        throw FormatError(strprintf("not a ZVM1 model (%zu bytes)", bytes.size()));
    }
    const zvm1::Zvm1 model = zvm1::Zvm1::parse(bytes);
    std::size_t vertices = 0;
    for (const zvm1::Chunk& chunk : model.chunks) {
        for (const zvm1::Packet& packet : chunk.packets) {
            // Packets are decoded for unskinned models too, although the total is printed just for
            // skinned ones, so a packet that throws fails the file in either case.
            vertices += model.decode_packet(packet, false).vertices.size();
        }
    }
    const scene::Model decoded = zvm1::decode_zvm1(bytes, {}, path);
    // A file can parse and still hold nothing to draw; that counts as a failure here.
    if (decoded.meshes.empty()) {
        throw FormatError("no geometry");
    }
    if (!model.skin_matrices.empty()) {
        ++survey.skinned;
        std::printf("%s: skinned, %zu bones, %zu vertices\n", path.c_str(),
                    model.skin_matrices.size(), vertices);
    }
    // Stands last so that a throw in any step above leaves the model out of the read count.
    ++survey.models_read;
}

std::string group_key(std::string key) {
    for (const std::string_view prefix : {"menu/", "race/"}) {
        // Looks for the slash that ends the second folder. A file directly under the prefix has
        // none and keeps its name.
        const std::size_t slash = key.find('/', prefix.size());
        if (key.starts_with(prefix) && slash != std::string::npos) {
            key.replace(prefix.size(), slash - prefix.size(), "*");
        }
    }
    for (char& c : key) {
        // Replaces digit by digit, so "a1" and "a12" stay in different groups, as "a#" and "a##".
        if (is_digit(c)) {
            c = '#';
        }
    }
    // Counts underscores over the whole key, so the folder must already be "*"; in
    // "race/night_cup/b_2_gold.prm" the folder's own underscore would make three.
    if (std::ranges::count(key, '_') == 2 && key.size() > 4 && key.starts_with("race/")) {
        key = key.substr(0, key.rfind('/') + 1) + "<class>_<level>_<medal>.prm";
    }
    return key;
}

void survey_scene(const std::string& path, ByteSpan bytes, Survey& survey) {
    ++survey.scenes;
    const prm::PrmFile scene = prm::PrmFile::parse(bytes);
    // Parsing and loading both come before the group is touched, so a scene that throws leaves no
    // half-filled group behind.
    const scene::Model model = prm::load_prm_model(bytes, {}, path);
    std::size_t triangles = 0;
    for (const scene::Mesh& mesh : model.meshes) {
        triangles += mesh.indices.size() / 3;
    }
    // View and model keys are added together, so the range printed for a group covers the sum and
    // not either track.
    const std::size_t keys = scene.view_keys.size() + scene.model_keys.size();
    SceneGroup& group = survey.groups[group_key(path)];
    ++group.files;
    group.fewest_keys = std::min(group.fewest_keys, keys);
    group.most_keys = std::max(group.most_keys, keys);
    group.fewest_triangles = std::min(group.fewest_triangles, triangles);
    group.most_triangles = std::max(group.most_triangles, triangles);
    ++survey.scenes_read;
}

void survey_entry(const Volume& volume, const Volume::Entry& entry, Survey& survey) {
    const std::string& path = entry.path;
    if (path.starts_with("cameras/")) {
        survey_script(path, volume.read(entry));
    } else if (path.starts_with("demo/thumbnail/")) {
        ++survey.thumbnails;
        // The size comes from the directory entry; the picture itself is not read.
        ++survey.thumbnail_sizes[entry.size];
    } else if (path.starts_with("demo/") || path.starts_with("replay/")) {
        survey_run(path, volume.read(entry), survey);
    } else if (path.ends_with(".mdl")) {
        survey_model(path, volume.read(entry), survey);
    } else if (path.ends_with(".prm")) {
        survey_scene(path, volume.read(entry), survey);
    }
}

void print_summary(const Survey& survey) {
    std::printf("demo/ and replay/: %zu of %zu files read as replays", survey.runs_read,
                survey.run_files);
    for (const auto& [error, count] : survey.run_errors) {
        std::printf("; %zu x %s", count, shown(error).c_str());
    }
    // The line above is left open for its list of errors, so this text starts with the newline
    // that ends it; the next two lines work the same way.
    std::printf("\ndemo/thumbnail/: %zu files", survey.thumbnails);
    for (const auto& [size, count] : survey.thumbnail_sizes) {
        std::printf(", %zu of %zu bytes", count, size);
    }
    std::printf("\n.mdl models: %zu of %zu read, %zu skinned", survey.models_read, survey.models,
                survey.skinned);
    std::printf("\n.prm scenes: %zu of %zu read\n", survey.scenes_read, survey.scenes);
    for (const auto& [key, group] : survey.groups) {
        std::printf("  %-28s %3zu files, %zu-%zu keys, %zu-%zu triangles\n", shown(key).c_str(),
                    group.files, group.fewest_keys, group.most_keys, group.fewest_triangles,
                    group.most_triangles);
    }
}

/// Fails when a file that it looked at could not be read.
int misc_survey(Disc& disc, const Args& /*args*/) {
    const Volume& volume = disc.volume();
    // Absent files count as read here, so a disc without the colour table or the particle image
    // can still succeed.
    bool all_read = survey_colors(volume);
    // With &= the call runs even when the colours have failed, so both reports are printed.
    all_read &= survey_particles(volume);
    Survey survey;
    for (const Volume::Entry& entry : volume.entries()) {
        // Entries without a name or with a closing slash are folders, not files to read.
        if (entry.path.empty() || entry.path.ends_with('/')) {
            continue;
        }
        // Catching inside the loop keeps one bad file from ending the survey: it gets a FAILED
        // line, and the next entry follows.
        try {
            survey_entry(volume, entry, survey);
        } catch (const std::exception& fault) {
            std::printf("%s: FAILED %s\n", entry.path.c_str(), shown(fault.what()).c_str());
            all_read = false;
        }
    }
    print_summary(survey);
    // Replays that did not parse have not cleared all_read, so their counts are compared too: 40
    // read of 41 gives exit status 1.
    return all_read && survey.runs_read == survey.run_files ? 0 : 1;
}

// The command takes no words and writes no files, which the 0 and FileWords::none() state.
const Registration kCommands({
    {"misc-survey", "",
     "read the paint lists, particle image, camera scripts, demo runs and prize scenes", 0,
     misc_survey, FileWords::none()},
});

}  // namespace
}  // namespace trov::tool
