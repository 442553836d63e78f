#pragma once

#include <string>

namespace trov {

struct IniDocument;

/// Writes "config.ini" as it stands; a failure is logged and the run goes on.
void write_config(const IniDocument& config, const std::string& path);

}  // namespace trov
