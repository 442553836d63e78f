/*
 * Packs a save folder as a PSU file, a card image, a bare data file or a plain folder, and gets
 * the data file back out of each. The path's ending picks the form to write, and a single file
 * already there is read and judged before it is replaced. Reading goes by content first, in a
 * fixed order: card magic, data file header, then PSU. The save folder and its data file share one
 * name, which the searches in both directions go by. Refusals and failed reads or writes are
 * thrown as FormatError.
 */
#include "game/ps2save/files/save_container.h"

#include <algorithm>

#include "core/files/bounded_read.h"
#include "core/files/host_files.h"
#include "core/text/strings.h"
#include "memcard/card_image.h"
#include "memcard/psu.h"

namespace trov::game {
namespace {

constexpr std::size_t kIconSysSize = 964;
constexpr std::size_t kTitleLengthAt = 6;
constexpr std::size_t kTitleAt = 192;
constexpr std::size_t kTitleField = 68;
// Two bytes less than the field, so even the longest title is followed by zeroes. The number is
// even, so a title of two-byte characters is not cut through the middle of one.
constexpr std::size_t kMaxTitle = 66;
constexpr std::size_t kIconNamesAt = 260;
constexpr std::size_t kIconNameField = 64;
constexpr const char* kIconName = "icon0.ico";
constexpr std::size_t kHeaderSize = 64;
constexpr std::size_t kRegionAt = 8;
constexpr std::size_t kVersionAt = 10;

bool ends_with_any_case(const std::string& path, std::string_view suffix) {
    return to_lower(path).ends_with(suffix);
}

// `sys` must have its full 964 bytes, since the iterators below are not checked;
// read_ps2_save_look makes sure of that.
Bytes patched_icon_sys(Bytes sys, const Bytes& title) {
    const std::size_t length = std::min(title.size(), kMaxTitle);
    // The count is in bytes, not characters: the thirteen characters of ps2_game_title give 26.
    store_le<std::uint16_t>(sys, kTitleLengthAt, static_cast<std::uint16_t>(length));
    std::fill_n(sys.begin() + kTitleAt, kTitleField, 0);
    std::copy_n(title.begin(), length, sys.begin() + kTitleAt);
    // All three name fields, at 260, 324 and 388, get the same name because the save folder holds
    // one icon file. Each is zeroed first so that nothing of a longer name stays behind.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto field =
            sys.begin() + static_cast<std::ptrdiff_t>(kIconNamesAt + i * kIconNameField);
        std::fill_n(field, kIconNameField, 0);
        std::copy_n(kIconName, std::char_traits<char>::length(kIconName), field);
    }
    return sys;
}

void write_file(const std::string& path, ByteSpan bytes) {
    if (!write_host_file(path, bytes)) {
        throw FormatError("cannot write " + path);
    }
}

bool is_psu(const std::string& path, ByteSpan bytes, const std::string& name) {
    // With this ending the content is not looked at here; read_psu has to judge it.
    if (ends_with_any_case(path, ".psu") && bytes.size() >= 512) {
        return true;
    }
    // The zero byte is part of the comparison, so a longer folder name that merely begins with
    // this one does not match. The name is expected at offset 64 of the first 512-byte entry.
    const std::string entry_name = name + '\0';
    return bytes.size() >= 1024 &&
           std::equal(entry_name.begin(), entry_name.end(), bytes.begin() + 64);
}

bool is_raw(ByteSpan bytes, std::uint16_t version) {
    // The caller must have checked for at least 64 bytes. The region is left out of the test, so
    // that callers can tell another release's file from one that is not save data of this version
    // at all.
    return read_u32(bytes, 0) == kHeaderSize && read_u16(bytes, kVersionAt) == version;
}

Bytes from_folder(const std::string& path, const std::string& name) {
    // `path` may be the save folder itself or a folder that holds it. For "card" and the name
    // "SAVE", "card/SAVE" is a directory in the second case and is skipped, and "card/SAVE/SAVE"
    // is the data file.
    for (const std::string& candidate : {path + "/" + name, path + "/" + name + "/" + name}) {
        if (host_is_directory(candidate)) {
            continue;
        }
        if (std::optional<Bytes> bytes = read_regular_host_file(candidate, kLargestSaveFile)) {
            return std::move(*bytes);
        }
    }
    throw FormatError("no game save of this disc (" + name + ") in " + path);
}

/// What is in the way of a save file: nothing when there is nothing to lose (no file, or an empty
/// one); otherwise its bytes, or a refusal with `form` named when it cannot be read.
std::optional<Bytes> existing_save_file(const std::string& path, std::string_view form) {
    // A link counts as something in the way even if nothing is found behind it. It then has to
    // pass the read below, or the write is refused.
    if (!host_path_exists(path) && !host_is_link(path)) {
        return std::nullopt;
    }
    HostRead existing = read_bounded_host_file(path, kLargestSaveFile);
    // A file that cannot be read might hold a save, so it is refused and not treated as absent.
    if (!existing.bytes) {
        throw FormatError(std::string(form) + ": " + path +
                          " is not written over: " + existing.reason);
    }
    if (existing.bytes->empty()) {
        return std::nullopt;
    }
    return std::move(existing.bytes);
}

/// The name of the save a PSU file holds, or why it holds none.
std::string psu_save_name(ByteSpan bytes, std::string& fault) {
    try {
        return ps2::read_psu(bytes).name;
    } catch (const FormatError& error) {
        // The empty name returned with it tells the caller that `fault` holds the reason.
        fault = error.what();
        return {};
    }
}

void refuse_foreign_psu(const std::string& path, const std::string& name) {
    const std::optional<Bytes> existing = existing_save_file(path, "PSU file");
    if (!existing) {
        return;
    }
    std::string fault;
    const std::string held = psu_save_name(*existing, fault);
    if (held == name) {
        return;
    }
    throw FormatError("PSU file: " + path + " is not written over: " +
                      (held.empty() ? "it is not a PSU save (" + fault + ")"
                                    : "it holds another game's save (" + held + ")"));
}

/// Another release's career is laid out for that release's disc: taken here it would read wrong.
void refuse_other_release(const std::string& path, ByteSpan raw, Ps2DataKind kind) {
    if (const std::uint16_t region = read_u16(raw, kRegionAt); region != kind.region) {
        throw FormatError("data file: " + path + " holds another release's save data (region " +
                          std::to_string(region) + "), not this disc's (region " +
                          std::to_string(kind.region) + ")");
    }
}

void refuse_foreign_raw(const std::string& path, Ps2DataKind kind) {
    const std::optional<Bytes> existing = existing_save_file(path, "data file");
    if (!existing) {
        return;
    }
    // The size test has to come first: is_raw reads up to byte 12, and on a shorter file that read
    // would throw its own error in place of this message.
    if (!(existing->size() >= kHeaderSize && is_raw(*existing, kind.version))) {
        throw FormatError("data file: " + path + " is not written over: it is not this game's " +
                          "save data (version " + std::to_string(kind.version) + ")");
    }
    // Another release's career: its player keeps it for that release's disc.
    if (const std::uint16_t region = read_u16(*existing, kRegionAt); region != kind.region) {
        throw FormatError("data file: " + path + " is not written over: it holds another " +
                          "release's save data (region " + std::to_string(region) + ")");
    }
}

}  // namespace

// Must run before the file is opened for writing. Cards and PSU files are judged by the save name
// they hold; a bare data file carries no name, so its version and region stand in for it.
void refuse_foreign_save(const std::string& path, Ps2ExportFormat format, const std::string& name,
                         Ps2DataKind kind) {
    switch (format) {
    case Ps2ExportFormat::card:
        refuse_shared_card(path, name);
        break;
    case Ps2ExportFormat::psu:
        refuse_foreign_psu(path, name);
        break;
    case Ps2ExportFormat::raw:
        refuse_foreign_raw(path, kind);
        break;
    }
}

// A card is written as a new image with this one save in it, so anything else on the old card
// would be lost. A card with no saves, or with just this one, passes; a single folder of another
// name is enough to refuse.
void refuse_shared_card(const std::string& path, const std::string& name) {
    const std::optional<Bytes> existing = existing_save_file(path, "memory card");
    if (!existing) {
        return;  // An empty file holds nothing to lose.
    }
    const auto refuse = [&](const std::string& why) {
        throw FormatError("memory card: " + path + " is not written over: " + why);
    };
    // Comes before read_card, so that a file that is no usable card image is refused with its own
    // reason, apart from a card whose file system cannot be read.
    if (const std::string fault = ps2::card_image_fault(*existing); !fault.empty()) {
        refuse("it is not a memory-card image of ours or an empty one: " + fault);
    }
    std::vector<ps2::McDir> dirs;
    try {
        dirs = ps2::read_card(*existing);
    } catch (const FormatError&) {
        // A formatted card whose file system is damaged may still hold saves.
        throw FormatError("memory card: " + path + " holds other saves");
    }
    for (const ps2::McDir& dir : dirs) {
        if (dir.name != name) {
            throw FormatError("memory card: " + path + " holds other saves");
        }
    }
}

// Decides between a file and a folder for write_ps2_save: a path with none of these endings is
// taken as a folder to put the save in.
bool ps2_single_file_form(const std::string& path) {
    for (const char* extension : {".psu", ".ps2", ".mcd", ".raw"}) {
        if (ends_with_any_case(path, extension)) {
            return true;
        }
    }
    return false;
}

Ps2ExportFormat ps2_export_format(const std::string& path) {
    if (ends_with_any_case(path, ".ps2") || ends_with_any_case(path, ".mcd")) {
        return Ps2ExportFormat::card;
    }
    // PSU is also the answer for a path with no known ending, so callers that accept folders ask
    // ps2_single_file_form first.
    return ends_with_any_case(path, ".raw") ? Ps2ExportFormat::raw : Ps2ExportFormat::psu;
}

Ps2SaveLook read_ps2_save_look(const ReadFn& read, const std::string& icon_name, Bytes title) {
    std::optional<Bytes> sys = read("menu/icon/icon.sys");
    std::optional<Bytes> icon = read("menu/icon/" + icon_name);
    // The size is checked along with the magic because patched_icon_sys later writes at fixed
    // offsets without looking.
    if (!sys || sys->size() != kIconSysSize || !has_magic(*sys, "PS2D") || !icon) {
        throw FormatError("disc: menu/icon/icon.sys or " + icon_name + " missing");
    }
    return {std::move(*sys), std::move(*icon), std::move(title)};
}

Bytes ps2_game_title() {
    // Full-width Z V 3, a full-width space, G A M E, a space, D A T A.
    constexpr std::uint16_t kCharacters[] = {0x8279, 0x8275, 0x8252, 0x8140, 0x8266, 0x8260, 0x826C,
                                             0x8264, 0x8140, 0x8263, 0x8260, 0x8273, 0x8260};
    Bytes title;
    for (const std::uint16_t character : kCharacters) {
        // Shift-JIS puts the high byte first, so 0x8279 is stored as 82 79, the reverse of the
        // little-endian numbers elsewhere in the save.
        title.push_back(static_cast<std::uint8_t>(character >> 8));
        title.push_back(static_cast<std::uint8_t>(character & 0xFF));
    }
    return title;
}

std::vector<Ps2SaveFile> ps2_save_files(const Ps2SaveLook& look, const std::string& name,
                                        Bytes data_file, Bytes thumbnail) {
    return {
        {kIconName, look.icon},
        {"icon.sys", patched_icon_sys(look.icon_sys, look.title)},
        {name, std::move(data_file)},
        {"thumbnail", std::move(thumbnail)},
    };
}

ps2::McDir ps2_save_dir(const std::string& name, std::vector<Ps2SaveFile> files) {
    ps2::McDir dir{name, {}, 0};
    for (Ps2SaveFile& file : files) {
        dir.files.push_back({std::move(file.name), std::move(file.bytes)});
    }
    return dir;
}

Bytes ps2_save_container(const ps2::McDir& dir, Ps2ExportFormat format) {
    switch (format) {
    case Ps2ExportFormat::raw:
        // Only the data file is kept in this form; the icon, its description and the thumbnail are
        // left out.
        return game_file_of({dir}, dir.name);
    case Ps2ExportFormat::card:
        return ps2::make_card({dir}, 0);
    case Ps2ExportFormat::psu:
        break;
    }
    return ps2::write_psu(dir);
}

void write_ps2_save(const ps2::McDir& dir, const std::string& path, Ps2DataKind kind) {
    if (ps2_single_file_form(path)) {
        const Ps2ExportFormat format = ps2_export_format(path);
        // Throws when the present file must stay, so it has to come before write_file, which
        // replaces the contents.
        refuse_foreign_save(path, format, dir.name, kind);
        write_file(path, ps2_save_container(dir, format));
        return;
    }
    // The save gets a folder of its own below `path`, which is the second place from_folder looks
    // when given the same path.
    const std::string folder = path + "/" + dir.name;
    host_make_dir(folder);
    for (const ps2::McFile& file : dir.files) {
        write_file(folder + "/" + file.name, file.bytes);
    }
}

Bytes read_ps2_save_file(const std::string& path) {
    HostRead read = read_bounded_host_file(path, kLargestSaveFile);
    if (!read.bytes) {
        throw FormatError("cannot read " + path + ": " + read.reason);
    }
    return std::move(*read.bytes);
}

Bytes ps2_data_file_at(const std::string& path, const std::string& name, Ps2DataKind kind) {
    if (host_is_directory(path)) {
        return from_folder(path, name);
    }
    return ps2_data_file_in(path, read_ps2_save_file(path), name, kind);
}

Bytes ps2_data_file_in(const std::string& path, Bytes bytes, const std::string& name,
                       Ps2DataKind kind) {
    // Card images are recognised first, by their magic, so they are found whatever the path's
    // ending is.
    if (ps2::has_card_magic(bytes)) {
        if (const std::string fault = ps2::card_image_fault(bytes); !fault.empty()) {
            throw FormatError("memory card: " + path + ": " + fault);
        }
        return game_file_of(ps2::read_card(bytes), name);
    }
    // Too short for the header fields read next. The bytes go back as they are, so that the
    // payload code reports what is wrong with them.
    if (bytes.size() < kHeaderSize) {
        return bytes;
    }
    // Comes before the PSU test, which trusts the path's ending: a bare data file renamed to end
    // in ".psu" is still read as what it is.
    if (is_raw(bytes, kind.version)) {
        refuse_other_release(path, bytes, kind);
        return bytes;
    }
    if (is_psu(path, bytes, name)) {
        return game_file_of({ps2::read_psu(bytes)}, name);
    }
    // Nothing matched, for example a data file of another version; the judgement is left to the
    // payload import.
    return bytes;
}

Bytes game_file_of(const std::vector<ps2::McDir>& dirs, const std::string& name) {
    for (const ps2::McDir& dir : dirs) {
        if (dir.name != name) {
            continue;
        }
        // A folder of the right name without the data file does not end the search; the remaining
        // folders are still tried before the throw.
        for (const ps2::McFile& file : dir.files) {
            if (file.name == name) {
                return file.bytes;
            }
        }
    }
    throw FormatError("no game save of this disc (" + name + ") found");
}

}  // namespace trov::game
