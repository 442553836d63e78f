/*
 * Turns a career into the console's save and back, for the disc at hand. One test, vexlin_disc,
 * picks the payload layout, the version, the region code and the folder name, so a file is looked
 * for under the same terms it was written with. console_data gathers what the payload code needs
 * of the disc; export then adds the icon files and the thumbnail and leaves the packing to the
 * container code. Import by path goes the other way, from container to data file to payload, and
 * puts the path in front of the payload's messages.
 */
#include "game/ps2save/files/ps2_career_save.h"

#include "core/files/host_files.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "game/paints/car_colors.h"
#include "game/paints/paint_registry.h"
#include "game/ps2save/career_payload.h"
#include "game/ps2save/console_career.h"
#include "game/ps2save/console_options.h"
#include "game/ps2save/fields.h"
#include "game/ps2save/files/save_names.h"
#include "game/ps2save/files/vexlin_save.h"
#include "game/ps2save/setting_payload.h"
#include "game/saves/save_text.h"
#include "game/vexlin/vexlin_release.h"

namespace trov::game {
namespace {

using ps2save::ConsoleCareerData;

constexpr const char* kIconName = "ICON_kelvo.ico";
constexpr const char* kTimeAttack = "TIME_ATTACK";
constexpr const char* kCompulsoryClass = "CLASS_COMPULSORY";
constexpr std::uint32_t kPrizeSection = 15;
constexpr std::size_t kThumbnailSize = 96;

bool vexlin_disc(const ZvData& data) {
    return data.game_kind == static_cast<std::int32_t>(GameKind::vexlin);
}

std::vector<std::string> time_attack_courses(const ZvData& data) {
    std::vector<std::string> courses;
    // A disc without this mode gives an empty list, not an error.
    if (const auto found = data.arcade_courses.find(kTimeAttack);
        found != data.arcade_courses.end()) {
        for (const ZvData::ArcadeCourse& course : found->second) {
            courses.push_back(course.code);
        }
    }
    return courses;
}

/// The car behind an arcade entry, as the arcade menus find it: the first arcade record of that
/// key, else the entry's own label.
std::string arcade_car_label(const ZvData& data, const std::string& label) {
    // ZvData has an arcade_cars of its own, keyed by class, which hides the base's list of
    // records, so the base has to be named.
    for (const data::CarVariant& record : data.data::CarDatabase::arcade_cars) {
        if (record.label == label) {
            return record.car;
        }
    }
    return label;
}

std::vector<std::string> compulsory_cars(const ZvData& data) {
    std::vector<std::string> cars;
    if (const auto found = data.arcade_cars.find(kCompulsoryClass);
        found != data.arcade_cars.end()) {
        for (const ZvData::ArcadeCar& car : found->second) {
            // One label for each entry, in the class's order and with repeats kept, so a position
            // here is the position in the class.
            cars.push_back(arcade_car_label(data, car.label));
        }
    }
    return cars;
}

std::vector<std::string> prize_names(const ZvData& data) {
    std::vector<std::string> names;
    if (const Gcf::Section* section = data.gcf.section(kPrizeSection)) {
        // The order of the entries becomes the order of the flags in the file, so they must not be
        // sorted or filtered here.
        for (const Gcf::Entry& entry : section->entries) {
            names.push_back(entry.name);
        }
    }
    return names;
}

int custom_paint_finish(const ZvData& data, const std::string& label, int index) {
    const data::Car* car = data.car(label);
    // The shared pointer is held in a local so that the set of paints stays alive while `paint` is
    // in use.
    const std::shared_ptr<const race::CustomPaints> paints = race::custom_paints();
    // An unknown car, no custom paints at all and an index without a paint all give -1, the value
    // for "no finish known".
    if (!car || !paints) {
        return -1;
    }
    const race::CustomPaint* paint =
        paints->at(race::paint_key(data, label, data.model_of(*car)), index);
    return paint ? paint->finish : -1;
}

// The result points at `data`, and its functions capture it by reference, so it must not outlive
// `data`. The callers here build it as a temporary for a single import or export.
ConsoleCareerData console_data(const ZvData& data) {
    ConsoleCareerData console;
    console.database = &data;
    console.region = data.region;
    console.language = data.language;
    console.result_codes = data.result_codes;
    console.time_attack_courses = time_attack_courses(data);
    console.compulsory_cars = compulsory_cars(data);
    console.prize_names = prize_names(data);
    console.default_options = default_options(data);
    console.seed_ranking = [&data](const std::string& code) {
        return game::time_trial_seed_ranking(data, code);
    };
    console.color_count = [&data](const std::string& label) { return data.color_count(label); };
    console.color_id = [&data](const std::string& label, int position) {
        return data.color_id(label, position);
    };
    console.custom_paint_finish = [&data](const std::string& label, int index) {
        return custom_paint_finish(data, label, index);
    };
    return console;
}

}  // namespace

std::uint16_t ps2_data_version(const ZvData& data) {
    // The container code compares this number with the header of a data file, so it has to agree
    // with the payload that export_ps2_save writes for the same disc.
    return vexlin_disc(data) ? 100 : ps2save::kCareerVersion;
}

std::uint16_t ps2_data_region(const ZvData& data) {
    return vexlin_disc(data) ? vexlin_save_rule(data.gcf_path).region
                             : ps2save::career_region_code(data.region);
}

std::string ps2_save_name(const ZvData& data) {
    return vexlin_disc(data) ? vexlin_save_rule(data.gcf_path).folder : ps2_game_dir(data.region);
}

GameState import_ps2_save(ByteSpan file, const ZvData& data) {
    if (vexlin_disc(data)) {
        return import_vexlin_ps2_save(file, data, console_data(data));
    }
    return ps2save::import_console_career(file, console_data(data));
}

Bytes export_ps2_save(const GameState& state, const ZvData& data) {
    if (vexlin_disc(data)) {
        return export_vexlin_ps2_save(state, data, console_data(data));
    }
    return ps2save::export_console_career(state, console_data(data));
}

Bytes ps2_thumbnail(const GameState& state, const std::shared_ptr<const ZvData>& data) {
    if (vexlin_disc(*data)) {
        return vexlin_ps2_thumbnail(state, *data);
    }
    // The licence and the completion figure are asked of a mode, so the career is copied into one
    // before either is read; `state` itself stays as it was.
    ZvMode mode(data);
    mode.state = state;
    Bytes thumbnail(kThumbnailSize, 0);
    ps2save::wr64(thumbnail, 8, static_cast<std::uint64_t>(state.credits));
    // Counts the cars the console can hold, not the whole garage, so the summary agrees with the
    // exported file: a garage of five with two mod cars shows three.
    const auto cars = ps2save::disc_cars(state, *data).size();
    ps2save::wr32(thumbnail, 16, static_cast<std::uint32_t>(cars));
    ps2save::wr32(thumbnail, 20, static_cast<std::uint32_t>(mode.licenses.highest_license()));
    ps2save::wr32(thumbnail, 24, state.day);
    ps2save::wrf(thumbnail, 28, mode.records.completion_percent());
    // At most 15 bytes of the text go in, and the zeroed buffer supplies the byte that ends it.
    ps2save::put_fixed_str(thumbnail, 40, 16, state.fcomment);
    return thumbnail;
}

std::vector<Ps2SaveFile> export_ps2_save_files(const GameState& state,
                                               const std::shared_ptr<const ZvData>& data,
                                               const ReadFn& read) {
    const Ps2SaveLook look = vexlin_disc(*data)
                                 ? read_ps2_save_look(read, vexlin_save_rule(data->gcf_path).icon,
                                                      vexlin_save_title_sjis(*data))
                                 : read_ps2_save_look(read, kIconName, ps2_game_title());
    // The folder's name is handed on as the data file's name too; game_file_of and from_folder
    // rely on the two being equal to find the file again.
    return ps2_save_files(look, ps2_save_name(*data), export_ps2_save(state, *data),
                          ps2_thumbnail(state, data));
}

Bytes export_ps2_save_container(const GameState& state, const std::shared_ptr<const ZvData>& data,
                                const ReadFn& read, Ps2ExportFormat format) {
    const ps2::McDir dir =
        ps2_save_dir(ps2_save_name(*data), export_ps2_save_files(state, data, read));
    return ps2_save_container(dir, format);
}

namespace {

/// The payload's own messages do not know which file they judge.
GameState import_data_file_of(const std::string& path, ByteSpan data_file, const ZvData& data) {
    // Only FormatError is caught, and it is thrown again as the same type with the path in front,
    // so callers still need to handle just one type for a bad file.
    try {
        return import_ps2_save(data_file, data);
    } catch (const FormatError& error) {
        throw FormatError(path + ": " + error.what());
    }
}

}  // namespace

void export_ps2_save_path(const GameState& state, const std::shared_ptr<const ZvData>& data,
                          const ReadFn& read, const std::string& path) {
    // The version and region go along so that a bare data file already at `path` can be compared
    // with this disc's before it is replaced.
    write_ps2_save(ps2_save_dir(ps2_save_name(*data), export_ps2_save_files(state, data, read)),
                   path, {ps2_data_version(*data), ps2_data_region(*data)});
}

GameState import_ps2_save_path(const std::string& path, const ZvData& data) {
    // The container is opened first and only the data file inside it reaches the payload code,
    // whatever form the path has.
    return import_data_file_of(path,
                               ps2_data_file_at(path, ps2_save_name(data),
                                                {ps2_data_version(data), ps2_data_region(data)}),
                               data);
}

GameState read_any_save(const std::string& path, const ZvData& data) {
    // Comes before the read below, which is for single files; a save folder has its data file
    // looked up by name instead.
    if (host_is_directory(path)) {
        return import_ps2_save_path(path, data);
    }
    Bytes bytes = read_ps2_save_file(path);
    // This is a view into `bytes`, so it must not be used once `bytes` has been moved from further
    // down.
    const std::string_view text = as_text(bytes);
    // The text form is tested first because ps2_data_file_in passes bytes it does not recognise
    // through unchanged, and the console payload code would then be given a text save.
    if (text.size() > 10 && text.starts_with("TROV-ZVMODE")) {
        return load_from_text(std::string(text));
    }
    // The bytes are already in hand, so this takes the variant that does not read the path again;
    // here the path serves the messages and the test of its ending.
    return import_data_file_of(path,
                               ps2_data_file_in(path, std::move(bytes), ps2_save_name(data),
                                                {ps2_data_version(data), ps2_data_region(data)}),
                               data);
}

SettingFile import_ps2_setting(ByteSpan file, const ZvData& data) {
    return ps2save::import_console_setting(file, data);
}

Bytes export_ps2_setting(const SettingFile& setting, const ZvData& data) {
    return ps2save::export_console_setting(setting, data, data.region);
}

Bytes default_options(const ZvData& data) {
    return ps2save::default_ps2_options(data.race_music);
}

}  // namespace trov::game
