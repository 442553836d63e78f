#pragma once

#include <optional>
#include <string>

#include "core/files/read_fn.h"

namespace trov::data {

struct ExportState;

/// Writes the export's records, models, sounds, car ini file and, for a new mod folder, mod.ini
/// into the mod folder, all of them or none; the failure's text, when one write fails.
std::optional<std::string> write_export(ExportState& state, const ReadFn& read,
                                        const std::string& mod_dir, const std::string& disc_key,
                                        const std::string& source);

/// A name that a disc gives and that becomes one file's name: no folder separator and no "..".
bool is_plain_file_name(std::string_view name);

}  // namespace trov::data
