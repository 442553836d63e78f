#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/files/read_fn.h"
#include "game/ps2save/files/save_container.h"
#include "game/state/game_state.h"

namespace trov::game {

struct ZvData;

// A career to and from the console game's own save, over a disc's career data: the data file,
// the save folder with its icons and thumbnail, and the forms a player may keep it in.

/// The memory-card folder of the disc's saves.
std::string ps2_save_name(const ZvData& data);
/// The payload version of the disc's data file: the Vexlin edition's or the regular game's.
std::uint16_t ps2_data_version(const ZvData& data);
/// The region code in the header of the disc's data file, which tells one release's file from
/// another's of the same version.
std::uint16_t ps2_data_region(const ZvData& data);

/// Throws FormatError for a file that is not this disc's career file.
GameState import_ps2_save(ByteSpan file, const ZvData& data);
Bytes export_ps2_save(const GameState& state, const ZvData& data);

/// The 96-byte summary the console shows beside the save.
Bytes ps2_thumbnail(const GameState& state, const std::shared_ptr<const ZvData>& data);

/// The icon, its description, the data file and the thumbnail. Throws FormatError when the disc
/// lacks its icons.
std::vector<Ps2SaveFile> export_ps2_save_files(const GameState& state,
                                               const std::shared_ptr<const ZvData>& data,
                                               const ReadFn& read);

Bytes export_ps2_save_container(const GameState& state, const std::shared_ptr<const ZvData>& data,
                                const ReadFn& read, Ps2ExportFormat format);

/// The form follows the path (see `write_ps2_save`). Throws FormatError.
void export_ps2_save_path(const GameState& state, const std::shared_ptr<const ZvData>& data,
                          const ReadFn& read, const std::string& path);

/// A data file, a save folder (or a folder card holding it), a PSU file or a card image.
GameState import_ps2_save_path(const std::string& path, const ZvData& data);

/// A career text save, or else any console save of the disc. Throws FormatError.
GameState read_any_save(const std::string& path, const ZvData& data);

/// The console's setting files, one car setup each.
SettingFile import_ps2_setting(ByteSpan file, const ZvData& data);
Bytes export_ps2_setting(const SettingFile& setting, const ZvData& data);

/// A new career's console options block.
Bytes default_options(const ZvData& data);

}  // namespace trov::game
