/*
 * Fills a `ZvData` from a disc through the caller's file reader, in one fixed sequence of steps
 * that share the object being filled. The region comes first because it settles the language, the
 * money scale and the file paths used later. Texts are layered: those found in the program are
 * taken first, then replaced by the realtime table where it has its own. Mod content joins the
 * arcade cars and prize sets after the disc's tables are read. `ZvData::load` turns an exception
 * from any step into an error text.
 */
#include <exception>

#include "audio/files/mads_index.h"
#include "core/bytes/format_error.h"
#include "core/log/log.h"
#include "disc/db/containers.h"
#include "disc/disc_facts.h"
#include "disc/files/core_image.h"
#include "game/data/career_tables.h"
#include "game/data/zv_data.h"
#include "game/demos/prize_labels.h"
#include "game/realtime/realtime_group.h"
#include "game/realtime/record_names.h"
#include "menu/files/mbl_file.h"
#include "menu/files/pmb_file.h"
#include "text/string_table.h"

// Loading a disc's career data, step by step. Required files throw FormatError when absent; the
// optional ones only skip their step.

namespace trov::game {
namespace {

constexpr char kCareerMenu[] = "menu/zv_mode.mbl";
constexpr char kProgram[] = "disc/.core.zv3";
constexpr char kRealtime[] = "text/realtime.dat";
constexpr char kColors[] = "database/carcolor.db";
constexpr char kColorNames[] = "database/carcolor.sdb";
constexpr char kMusicIndex[] = "bgm/ads.inf";
constexpr char kPartsGroup[] = "DATABASEPARTS";
constexpr char kSettingGroup[] = "SETTING";
constexpr std::string_view kPartsPrefix = "DATABASEPARTS_";
constexpr std::int32_t kLongestAttract = 3599;

// The word at this offset of the colour table holds the position of a block: a u32 count, then
// records of 16 bytes each. A record starts with the colour id, followed by string numbers for its
// names.
constexpr std::size_t kColorTableAt = 16;
constexpr std::size_t kColorRecord = 16;
constexpr std::size_t kLatinNameAt = 4;

// For files the career cannot do without: the exception leaves the loader and becomes `error` in
// `ZvData::load`. Steps that can be skipped call the reader directly and test the result.
Bytes required(const ReadFn& read, const std::string& path) {
    std::optional<Bytes> bytes = read(path);
    if (!bytes) {
        throw FormatError(path + " not found");
    }
    return std::move(*bytes);
}

std::string without_trailing_nuls(std::string text) {
    while (!text.empty() && text.back() == '\0') {
        text.pop_back();
    }
    return text;
}

/// What the program registers at start-up, before the disc's realtime texts override it.
struct ProgramTexts {
    std::vector<std::string> record_names;
    std::string bonus_prefix;
    RealtimeGroup parts;
    RealtimeGroup settings;
    std::string save_title;
};

/// The texts of a realtime table that count: present, in the language, not empty.
class RealtimeTexts {
public:
    RealtimeTexts(text::StringTable table, text::Language language)
        : table_(std::move(table)), language_(language) {}

    // An empty text counts as missing, so a blank entry in the table does not wipe out a text
    // taken from the program.
    std::optional<std::string> find(const std::string& key) const {
        const int entry = table_.find(key);
        if (entry < 0 || table_.pool_of(language_) < 0) {
            return std::nullopt;
        }
        const std::string& text = table_.raw(static_cast<std::size_t>(entry), language_);
        return text.empty() ? std::nullopt : std::optional(text);
    }
    const std::vector<std::string>& keys() const { return table_.entry_names; }

private:
    text::StringTable table_;
    text::Language language_;
};

// Replaces values of keys already in `texts` and adds none, so the map must hold its keys before
// the call. The prefix is put back for the lookup, as the map's keys are stored without it.
void override_texts(ZvData::Texts& texts, const RealtimeTexts& realtime, std::string_view prefix) {
    for (auto& [key, value] : texts) {
        if (std::optional<std::string> text = realtime.find(std::string(prefix) + key)) {
            value = *text;
        }
    }
}

ZvData::Texts texts_of(const RealtimeGroup& group) {
    ZvData::Texts texts;
    for (const auto& [key, value] : group) {
        texts[key] = value;
    }
    return texts;
}

/// The texts of a layout's page items, by element name.
ZvData::Texts name_entry_texts(const menu::PmbFile& layout) {
    ZvData::Texts texts;
    for (const menu::Page& page : layout.pages) {
        for (const menu::Element& item : page.items) {
            if (item.text) {
                texts[item.name] = item.text->text;
            }
        }
    }
    return texts;
}

// Lives for a single load. It keeps references to the target, the reader and the patch, so all
// three must outlive it, and `region_` is valid only after `read_region`.
class ZvDataLoader {
public:
    ZvDataLoader(ZvData& data, const ReadFn& read, const MblPatch& patch)
        : data_(data), read_(read), patch_(patch) {}

    bool run() {
        read_region();
        // The database is the one step that reports failure by returning false; the others throw
        // or carry on.
        if (!read_database()) {
            return false;
        }
        read_configuration();
        read_prices();
        read_colors();
        const ProgramTexts program = read_program();
        take_program_texts(program);
        // The flag tells the realtime step whether the program supplied the part keys or whether
        // it must collect them itself.
        read_realtime_overrides(!program.parts.empty());
        read_music();
        const Bytes menu = required(read_, kCareerMenu);
        read_name_entry();
        read_catalog(menu);
        read_gcf_tables();
        // Placed after the arcade and prize tables it reads, and before mod cars and mod prize
        // sets are added, so neither can turn into licences or keys. On any other disc the rules
        // are reset to empty.
        data_.vexlin_rules = data_.game_kind == 1 ? vexlin_rules(data_) : VexlinRules();
        add_mod_arcade_cars();
        read_result_codes(data_.gcf, data_.result_codes, data_.result_values);
        add_mod_events();
        return true;
    }

private:
    void read_region() {
        region_ = region_data(read_);
        data_.region = region_.region;
        data_.game_kind = static_cast<std::int32_t>(region_.game);
        data_.language = language_of(read_);
        data_.units = language_units(data_.language);
        data_.money_scale = money_scale(data_.language);
    }

    bool read_database() {
        // The base class loads itself in place. On failure its message is copied, since no
        // exception will reach `load` to set `error`.
        if (!data_.data::CarDatabase::try_load(read_, region_.db_suffix())) {
            data_.error = data_.player_error();
            return false;
        }
        return true;
    }

    void read_configuration() {
        data_.gcf_path = region_.gcf_path();
        data_.gcfs_per_language = region_.gcfs_per_language;
        data_.gcf = Gcf::parse(required(read_, data_.gcf_path));
    }

    // Needs the configuration and the money scale. A missing name ends the load, but an entry that
    // is present and too short counts as 0. With a scale of 100, a stored 50 becomes 5000.
    std::int32_t price(const char* name) const {
        const std::optional<std::int32_t> value = data_.gcf.value(name);
        if (!value) {
            throw FormatError(data_.gcf_path + ": no '" + name + "' value (tag 10)");
        }
        // Multiplied in 64 bits, because overflow of a signed 32-bit product is undefined.
        return static_cast<std::int32_t>(static_cast<std::int64_t>(*value) * data_.money_scale);
    }

    void read_prices() {
        data_.initial_credits = price("initial");
        data_.car_wash_price = price("car_wash");
        data_.oil_change_price = price("oil_change");
        data_.wheel_price = price("wheel");
    }

    void read_colors() {
        const std::optional<Bytes> table = read_(kColors);
        if (!table) {
            return;
        }
        data_.colors.parse(*table);
        data_.color_names.clear();
        const std::optional<Bytes> names = read_(kColorNames);
        // Without the names file the colours still work; their names just come back empty.
        if (names) {
            read_color_names(*table, db::StringTable::parse(*names));
        }
    }

    void read_color_names(ByteSpan table, const db::StringTable& strings) {
        const std::uint32_t at = read_u32(table, kColorTableAt);
        const std::uint32_t count = read_u32(table, at);
        const std::size_t field = static_cast<std::size_t>(color_name_field(data_.language));
        for (std::uint64_t k = 0; k < count; ++k) {
            // Computed in 64 bits so that a large offset or count cannot wrap round and pass the
            // bounds check. With the block at 256, record 2 starts at 256 + 4 + 32 = 292.
            const std::uint64_t record = std::uint64_t{at} + 4 + kColorRecord * k;
            if (record + kColorRecord > table.size()) {
                // The count is not trusted beyond the table's size: a short table keeps the names
                // read so far.
                break;
            }
            const auto id = read_u32(table, record);
            // The id must match those in `colors`, since `color_name` looks it up here. Which
            // field holds the displayed name depends on the language; the latin one is always at
            // the same place.
            const std::string shown = strings.at(read_u32(table, record + field));
            const std::string latin = strings.at(read_u32(table, record + kLatinNameAt));
            data_.color_names[id] = {without_trailing_nuls(shown), without_trailing_nuls(latin)};
        }
    }

    ProgramTexts read_program() const {
        // Declared outside the `try`, so if a later search throws, the texts found before it are
        // still returned. A missing or unreadable program therefore costs built-in texts, not the
        // load.
        ProgramTexts texts;
        try {
            const std::optional<Bytes> file = read_(kProgram);
            if (!file) {
                return texts;
            }
            const CoreImage image = CoreImage::decode(*file);
            texts.record_names = find_record_names(image);
            if (texts.record_names.empty()) {
                log_message(LogLevel::warning,
                            "vi vedu: the program's built-in record names were not found");
            }
            texts.bonus_prefix = find_realtime_default(image, "PRIZE_RT_MSG", "BONUS_PREFIX");
            if (texts.bonus_prefix.empty()) {
                log_message(LogLevel::warning,
                            "vi vedu: the program's PRIZE_RT_MSG_BONUS_PREFIX was not found");
            }
            texts.parts = find_realtime_group(image, kPartsGroup);
            if (texts.parts.empty()) {
                log_message(LogLevel::warning,
                            "vi vedu: the program's DATABASEPARTS texts were not found");
            }
            texts.settings = find_realtime_group(image, kSettingGroup);
            if (data_.game_kind == 1) {
                texts.save_title = find_realtime_default(image, "MEMORYCARDTEXT", "ZVCGameData");
            }
        } catch (const std::exception& error) {
            log_message(LogLevel::warning, "vi vedu: %s: %s", kProgram, error.what());
        }
        return texts;
    }

    void take_program_texts(const ProgramTexts& program) {
        data_.record_names = program.record_names;
        data_.bonus_prefix = program.bonus_prefix;
        data_.part_texts = texts_of(program.parts);
        data_.setting_texts = texts_of(program.settings);
        data_.vexlin_save_title = program.save_title;
    }

    // Must follow `take_program_texts`, which assigns the same fields and would undo these
    // overrides. An exception here is only logged, and the replacements made before it stay.
    void read_realtime_overrides(bool program_had_parts) {
        try {
            const std::optional<Bytes> file = read_(kRealtime);
            if (!file) {
                return;
            }
            const RealtimeTexts realtime(text::StringTable::parse(*file), data_.language);
            if (std::optional<std::string> bonus = realtime.find("PRIZE_RT_MSG_BONUS_PREFIX")) {
                data_.bonus_prefix = *bonus;
            }
            if (data_.game_kind == 1) {
                if (std::optional<std::string> title =
                        realtime.find("MEMORYCARDTEXT_ZVCGameData")) {
                    data_.vexlin_save_title = *title;
                }
            }
            // With no parts from the program the map is empty and `override_texts` would have
            // nothing to fill. The table's own keys are entered first with empty values:
            // "DATABASEPARTS_X" becomes "X". A key without a usable text in this language keeps
            // the empty one.
            if (!program_had_parts) {
                for (const std::string& key : realtime.keys()) {
                    if (key.starts_with(kPartsPrefix)) {
                        data_.part_texts.try_emplace(key.substr(kPartsPrefix.size()));
                    }
                }
            }
            override_texts(data_.part_texts, realtime, kPartsPrefix);
            override_texts(data_.setting_texts, realtime, "SETTING_");
        } catch (const std::exception& error) {
            log_message(LogLevel::warning, "vi vedu: %s: %s", kRealtime, error.what());
        }
    }

    void read_music() {
        data_.race_music.clear();
        const std::optional<Bytes> index = read_(kMusicIndex);
        if (!index) {
            return;
        }
        for (const BgmTrack& track : parse_bgm_index(*index)) {
            // The track's name decides, but its file is what is stored, in index order.
            if (track.name.starts_with("race_")) {
                data_.race_music.push_back(track.file);
            }
        }
    }

    void read_name_entry() {
        data_.name_entry.clear();
        data_.default_language = text::language_code(region_.default_language());
        for (const std::string_view code : menu::kMenuLanguages) {
            const std::string path = "menu/" + std::string(code) + "/name_entry1.pmb";
            const std::optional<Bytes> layout = read_(path);
            if (!layout) {
                continue;
            }
            try {
                // The right side is evaluated before the map is indexed, so a layout that fails to
                // parse leaves no empty entry behind. Only that language is lost, and
                // `name_entry_chars` falls back to another.
                data_.name_entry[std::string(code)] =
                    name_entry_texts(menu::PmbFile::parse(*layout));
            } catch (const std::exception& error) {
                log_message(LogLevel::info, "vi vedu: menu/%s/name_entry1.pmb: %s",
                            std::string(code).c_str(), error.what());
            }
        }
    }

    void read_catalog(const Bytes& menu) {
        menu::MblFile file = menu::MblFile::parse(menu);
        // An empty patch is allowed and skipped. The patch must run before the catalogue is built,
        // or the pages it adds would not be in it.
        if (patch_) {
            patch_("zv_mode", read_, file);
        }
        data_.catalog = Catalog::from_mbl(file, &data_);
    }

    void read_gcf_tables() {
        data_.prize_sets = read_prize_sets(data_.gcf);
        data_.demos = read_demos(data_.gcf);
        const std::optional<std::uint32_t> idle = data_.gcf.section_u32(gcf_section::kAttract, 0);
        // Checked while still unsigned, before the cast. An idle time of 0 or of 3600 is refused
        // and leaves the value already in the field, whereas a demo time of 0 is accepted below.
        if (idle && *idle >= 1 && *idle <= kLongestAttract) {
            data_.attract_idle_seconds = static_cast<std::int32_t>(*idle);
        }
        const std::optional<std::uint32_t> demo = data_.gcf.section_u32(gcf_section::kAttract, 4);
        if (demo && *demo <= kLongestAttract) {
            data_.attract_demo_seconds = static_cast<std::int32_t>(*demo);
        }
        data_.arcade_courses = read_arcade_courses(data_.gcf);
        data_.arcade_cars = read_arcade_cars(data_.gcf);
        // Needs both tables, and must come before `vexlin_rules`, which copies the class and index
        // of the prize cars into its keys.
        resolve_arcade_prizes(data_.prize_sets, data_.arcade_cars);
    }

    void add_mod_arcade_cars() {
        for (const data::ModCar& car : data_.mod_cars) {
            if (!car.arcade_class.empty()) {
                // Appended behind the disc's cars, so their positions, which prizes and keys refer
                // to, do not shift. A class the disc lacks is created here. The second label stays
                // empty.
                data_.arcade_cars[car.arcade_class].push_back(
                    {car.label, {}, car.arcade_level, car.arcade_value, true});
            }
        }
    }

    /// A mod event's races count among the career's results, and its prize cars make a set.
    void add_mod_events() {
        // Cleared because this set is only ever added to. `prize_sets` needs no clearing, as
        // `read_gcf_tables` has just assigned it afresh.
        data_.mod_result_codes.clear();
        for (const data::ModEvent& event : data_.mod_events) {
            data_.mod_result_codes.insert(event.race_ids.begin(), event.race_ids.end());
            if (!event.championship_id.empty()) {
                data_.mod_result_codes.insert(event.championship_id);
            }
            if (!event.prize_cars.empty()) {
                // Goes after the disc's sets, so when names clash `prize_set` finds the disc's
                // one.
                data_.prize_sets.push_back(mod_prize_set(event));
            }
        }
    }

    ZvData& data_;
    const ReadFn& read_;
    const MblPatch& patch_;
    RegionData region_;
};

}  // namespace

bool ZvData::load(const ReadFn& read, const MblPatch& patch) {
    // Removes the message of an earlier attempt, so after a success `error` is empty.
    error.clear();
    try {
        if (!ZvDataLoader(*this, read, patch).run()) {
            return false;
        }
    } catch (const std::exception& failure) {
        // Steps that ran before the exception have already written to the object, so it is left
        // partly filled.
        error = failure.what();
        return false;
    }
    return true;
}

}  // namespace trov::game
