// `save-import` and `save-export`: a career between the console game's own save and a career
// save file.

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>

#include "core/files/durable_write.h"
#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/text/strings.h"
#include "disc/vfs.h"
#include "game/data/zv_data.h"
#include "game/folders/save_files.h"
#include "game/ps2save/files/ps2_career_save.h"
#include "game/ps2save/files/save_names.h"
#include "game/saves/save_text.h"
#include "tool/command.h"
#include "tool/outputs.h"

namespace trov::tool {
namespace {

constexpr std::string_view kLanguageOption = "--lang=";

// The returned reader holds `vfs` by reference and must not outlive it. load_zv_data and
// save_export each make one for a single call, while their Vfs is still alive.
ReadFn disc_reader(const Vfs& vfs) {
    return [&vfs](const std::string& path) { return vfs.read(path); };
}

// Turns a failed load into a FormatError with the loader's own text, so callers get loaded data or
// an exception, never a null pointer. The pointer is shared because save_export hands it on to the
// exporter as it is.
std::shared_ptr<game::ZvData> load_zv_data(const Vfs& vfs) {
    auto data = std::make_shared<game::ZvData>();
    if (!data->load(disc_reader(vfs))) {
        throw FormatError("VI vedu data: " + data->error);
    }
    return data;
}

void summary(const char* path, const game::GameState& state, const game::ZvData& data) {
    // The vexlin kind is summed up by licenses, race places and presents, without day or credits;
    // other kinds take the line below.
    if (data.game_kind == static_cast<std::int32_t>(GameKind::vexlin)) {
        std::printf(
            "%s (%s): %zu course licenses, %zu race results, %zu presents, %zu cars with "
            "their own settings\n",
            path, game::ps2_save_name(data).c_str(), state.vexlin.licenses.size(),
            state.vexlin.places.size(), state.vexlin.presents.size(), state.garage.size());
        return;
    }
    std::printf("%s (%s): day %u, %lld Cr, %zu cars, %zu race results\n", path,
                game::ps2_game_dir(data.region).c_str(), state.day,
                static_cast<long long>(state.credits), state.garage.size(), state.race_best.size());
}

std::string language_list(const RegionData& region) {
    std::vector<std::string> codes;
    for (const text::Language language : region.languages()) {
        codes.push_back(text::language_code(language));
    }
    return join(codes, ", ");
}

// Only the prefix counts: a bare "--lang" is an ordinary word, while "--lang=" with nothing after
// it is still an option.
bool is_language_option(const std::string& arg) {
    return arg.starts_with(kLanguageOption);
}

/// The save read and the memory-card save written, among the words that are no language option.
NamedFiles export_files(const Args& all) {
    // "--lang=FR a.sav out.psu" and "a.sav --lang=FR out.psu" both name a.sav as read and out.psu
    // as written. The filter has to agree with take_language, or the files named here would differ
    // from those the command uses.
    Args args;
    std::ranges::remove_copy_if(all, std::back_inserter(args), is_language_option);
    return {.reads = words_at(args, {0}), .writes = words_at(args, {1})};
}

/// Takes "--lang=XX" into the file system's language, and gives the other arguments.
Args take_language(Vfs& vfs, const Args& args) {
    Args positional;
    for (const std::string& arg : args) {
        if (!is_language_option(arg)) {
            positional.push_back(arg);
            continue;
        }
        // Upper case comes first, so "--lang=fr" means the same as "--lang=FR".
        const std::string code = to_upper(arg.substr(kLanguageOption.size()));
        const RegionData& region = vfs.region();
        const std::optional<text::Language> language = text::language_from_code(code);
        const std::vector<text::Language> offered = region.languages();
        // Two failures share this message: a code that is no known language, and a known language
        // that this region does not offer. The empty check must stay first, because the search
        // dereferences `language`.
        if (!language || std::find(offered.begin(), offered.end(), *language) == offered.end()) {
            throw FormatError(std::string("the ") + region_name(region.region) +
                              " release has no language " + code + " (" + language_list(region) +
                              ")");
        }
        vfs.set_language_override(*language);
    }
    return positional;
}

constexpr std::string_view kForce = "--force";
constexpr int kMostCopies = 999;

/// The first free name beside `path` for the copy of what is there: "career-1.sav", "-2", ...
std::string numbered_copy_of(const std::string& path) {
    // Numbers are tried in order: for career.sav with career-1.sav already taken, the result is
    // career-2.sav. When all kMostCopies names are taken it throws rather than reuse one.
    for (int number = 1; number <= kMostCopies; ++number) {
        const std::string copy = path_with_suffix(path, "-" + std::to_string(number));
        // A link makes the name taken too, even when host_path_exists finds nothing there.
        if (!host_path_exists(copy) && !host_is_link(copy)) {
            return copy;
        }
    }
    throw FormatError("no free name beside " + path + " for the copy of the career there");
}

/// A career already at the output stays: refused without --force, and with it copied to a
/// numbered file beside it before the new one replaces it (through a link, the file it leads
/// to). A pipe or a device holds no career. What the durable writer refuses to replace is refused
/// before anything is copied. Gives the copy's path, if one was made.
std::string keep_existing_career(const std::string& path, bool force) {
    // The empty result tells save_import that nothing was kept, so it has no copy to report or to
    // remove.
    if (Outputs::of_this_run().writes_as_it_goes(path) ||
        (!host_path_exists(path) && !host_is_link(path))) {
        return {};
    }
    // The copy goes beside it, so a game that holds the folder must not be writing there.
    if (std::string refusal; !may_write_in_data_folder(path, &refusal)) {
        throw FormatError(refusal);
    }
    if (const ReplaceTarget target = replace_target(path); !target.refusal.empty()) {
        throw FormatError(target.refusal);
    }
    // The message names the copy that --force would make at this moment, so it searches for a free
    // name too. With none left, the error from that search is thrown instead.
    if (!force) {
        throw FormatError(path + " exists, and a career is not written over (with --force the " +
                          "one there is kept as " + numbered_copy_of(path) + ")");
    }
    const std::string copy = numbered_copy_of(path);
    const std::optional<Bytes> career = read_host_file(path);
    if (!career) {
        throw FormatError("cannot read " + path + " to keep a copy of it");
    }
    // The career at `path` has only been read so far, so a failure to write the copy throws while
    // the original is still in place.
    if (const WriteResult kept = replace_file_durably(copy, *career); !kept) {
        throw FormatError("cannot keep " + path + " as " + copy + ": " + kept.reason);
    }
    return copy;
}

/// The words that are not "--force".
Args without_force(const Args& all) {
    Args args;
    std::ranges::copy_if(all, std::back_inserter(args),
                         [](const std::string& arg) { return arg != kForce; });
    return args;
}

// Drops the same word as save_import does, so the files named here are its args[0] and args[1]
// wherever --force stands.
NamedFiles import_files(const Args& all) {
    const Args args = without_force(all);
    return {.reads = words_at(args, {0}), .writes = words_at(args, {1})};
}

// The source save is turned into a state before keep_existing_career runs, so one that cannot be
// imported makes no copy and leaves the output alone. The new career is written once the old one
// is kept.
int save_import(Disc& disc, const Args& all) {
    const Vfs vfs(&disc.volume());
    const Args args = without_force(all);
    // without_force drops nothing else, so a shorter list means that --force was given.
    const bool force = args.size() < all.size();
    // Counted after the option is gone: "in.psu --force" is two words but names just one file.
    if (args.size() < 2) {
        throw FormatError("save-import needs <ps2 save> and <out.sav>");
    }
    const std::shared_ptr<game::ZvData> data = load_zv_data(vfs);
    const game::GameState state = game::import_ps2_save_path(args[0], *data);
    const std::string copy = keep_existing_career(args[1], force);
    // When the write fails, the copy made a moment ago is removed again, so failed attempts do not
    // use up the numbered names.
    if (!save(args[1], game::save_to_text(state))) {
        if (!copy.empty()) {
            host_remove(copy);
        }
        return 1;
    }
    if (!copy.empty()) {
        std::printf("the career that was at %s is kept as %s\n", args[1].c_str(), copy.c_str());
    }
    summary(args[1].c_str(), state, *data);
    return 0;
}

// take_language runs before load_zv_data because the data is read through the same `vfs`, whose
// language must be set by then. The output is checked before a place for it is prepared.
int save_export(Disc& disc, const Args& args) {
    Vfs vfs(&disc.volume());
    const Args positional = take_language(vfs, args);
    if (positional.size() < 2) {
        throw FormatError("save-export needs <save.sav> and the output");
    }
    const std::shared_ptr<game::ZvData> data = load_zv_data(vfs);
    std::string error;
    const std::optional<game::GameState> state = game::read_save(positional[0], &error);
    if (!state) {
        throw FormatError(error);
    }
    const std::string& out = positional[1];
    // Just the single-file forms are checked here against this game's save name, version and
    // region; a folder goes straight on to output_path.
    const bool one_file = game::ps2_single_file_form(out);
    if (one_file) {
        game::refuse_foreign_save(out, game::ps2_export_format(out), game::ps2_save_name(*data),
                                  {game::ps2_data_version(*data), game::ps2_data_region(*data)});
    }
    // The export goes to the path that output_path gives back, prepared as a file or a folder to
    // match the form. Without such a path the command ends with 1.
    const std::optional<std::string> staged =
        output_path(out, one_file ? TemporaryPlace::Kind::file : TemporaryPlace::Kind::folder);
    if (!staged) {
        return 1;
    }
    game::export_ps2_save_path(*state, data, disc_reader(vfs), *staged);
    // Reports the path that was asked for, not the staged one.
    summary(positional[1].c_str(), *state, *data);
    return 0;
}

const Registration kCommands({
    {"save-import", "<ps2 save> <out.sav> [--force]",
     "convert the disc's original game save (data file / .raw, save folder, PCSX2 folder card, "
     ".psu, .ps2 card) to a Trovale save (a career at <out.sav> is not written over; --force "
     "keeps it as <out>-1.sav)",
     2, save_import, FileWords(import_files)},
    {"save-export", "<save.sav> <out.psu | out.ps2 | out.raw | out folder> [--lang=XX]",
     "write a Trovale save as the disc's original memory-card game save (.raw: the data file "
     "alone, for save editors; --lang: the language a PAL save starts the game in, BR (the "
     "default), FR, GR, IT or SP); a file there that is not this game's save is not written "
     "over",
     2, save_export, FileWords(export_files)},
});

}  // namespace
}  // namespace trov::tool
