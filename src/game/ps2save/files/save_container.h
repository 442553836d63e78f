#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "core/files/read_fn.h"
#include "memcard/card_image.h"
#include "memcard/save_dir.h"

// The console's save folder of a career and the forms it travels in: a PSU file, a memory-card
// image, the data file alone ("raw"), or a plain folder; and the way back to the data file from
// any of them. Nothing here knows what the data file holds.

namespace trov::game {

/// One file of an exported save folder.
struct Ps2SaveFile {
    std::string name;
    Bytes bytes;
};

enum class Ps2ExportFormat : int { psu = 0, card = 1, raw = 2 };

/// What tells this game's data file from one that looks like it: the payload's version, and the
/// region code of the release that writes it (one game's releases share a version).
struct Ps2DataKind {
    std::uint16_t version = 0;
    std::uint16_t region = 0;
};

/// By the path's extension, in any case: ".ps2" and ".mcd" a card, ".raw" raw, else PSU.
Ps2ExportFormat ps2_export_format(const std::string& path);
/// Whether a save written to the path is one file (".psu", ".ps2", ".mcd", ".raw") or a folder.
bool ps2_single_file_form(const std::string& path);

/// What a save folder is made of beside its data file.
struct Ps2SaveLook {
    Bytes icon_sys;  ///< the disc's "menu/icon/icon.sys"
    Bytes icon;      ///< the disc's icon file
    Bytes title;     ///< Shift-JIS, at most 66 bytes shown
};

/// The disc's icon files. Throws FormatError "disc: menu/icon/icon.sys or <icon> missing" when
/// either is missing or the description is not 964 bytes starting "PS2D".
Ps2SaveLook read_ps2_save_look(const ReadFn& read, const std::string& icon_name, Bytes title);

/// The regular game's title: "ＺＶ３　ＧＡＭＥ　ＤＡＴＡ" in Shift-JIS.
Bytes ps2_game_title();

/// The icon, the icon description patched with the title and the icon's name, the data file
/// named like the folder, and the thumbnail.
std::vector<Ps2SaveFile> ps2_save_files(const Ps2SaveLook& look, const std::string& name,
                                        Bytes data_file, Bytes thumbnail);

/// The folder, with time 0 so that writers give it the present.
ps2::McDir ps2_save_dir(const std::string& name, std::vector<Ps2SaveFile> files);

/// The bytes of one container: the data file alone, a card holding just this folder, or a PSU.
Bytes ps2_save_container(const ps2::McDir& dir, Ps2ExportFormat format);

/// Writes a folder's save to a path: one file for ".psu", ".ps2", ".mcd" and ".raw", else the
/// files into path/<folder name>/. Throws FormatError "cannot write <path>"; a folder export that
/// fails midway keeps the files written so far. A file that is not this game's own save is never
/// replaced (`refuse_foreign_save`); `kind` is what the data file is.
void write_ps2_save(const ps2::McDir& dir, const std::string& path, Ps2DataKind kind);

/// Throws FormatError when writing a save of `format` to the path could lose something that is
/// not a save of this game's (folder and data file `name`, data file `kind`): a card as
/// `refuse_shared_card` says; "PSU file: <path> is not written over: it holds another game's save
/// (<folder>)" or "...: it is not a PSU save (<why>)"; "data file: <path> is not written over: it
/// is not this game's save data (version <n>)" or "...: it holds another release's save data
/// (region <n>)". No file and an empty one hold nothing to lose.
void refuse_foreign_save(const std::string& path, Ps2ExportFormat format, const std::string& name,
                         Ps2DataKind kind);

/// Throws FormatError when writing a fresh card to the path could lose anything: "memory card:
/// <path> holds other saves" for a card image holding any folder but `name`, and "memory card:
/// <path> is not written over: <why>" for a file that is neither empty nor a card image.
void refuse_shared_card(const std::string& path, const std::string& name);

/// No save file of any form is longer than the largest card image.
inline constexpr std::uint64_t kLargestSaveFile = ps2::kLargestCardImage;

/// The whole of a save file, refused before reading when it cannot be one. Throws FormatError
/// "cannot read <path>: <why>".
Bytes read_ps2_save_file(const std::string& path);

/// The data file of a save folder in any form a player may have it. `name` is the folder and
/// data file's name, `kind` what tells this release's data file (a raw file of this game written
/// by another release is refused, as a folder of another release's name is). A file that is none
/// of the containers is handed back as it is, for the payload's checks to judge. Throws
/// FormatError "cannot read <path>", "no game save of this disc (<name>) in <path>", "data file:
/// <path> holds another release's save data (region <n>), not this disc's (region <m>)" and the
/// containers' messages.
Bytes ps2_data_file_at(const std::string& path, const std::string& name, Ps2DataKind kind);

/// The same for the bytes of a file already read from `path`.
Bytes ps2_data_file_in(const std::string& path, Bytes bytes, const std::string& name,
                       Ps2DataKind kind);

/// The data file in the first folder of that name that has one. Throws FormatError.
Bytes game_file_of(const std::vector<ps2::McDir>& dirs, const std::string& name);

}  // namespace trov::game
