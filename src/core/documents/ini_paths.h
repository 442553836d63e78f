#pragma once

#include <string>
#include <string_view>

#include "core/documents/ini.h"

// Values that must come back byte for byte, such as paths, which may hold any byte but NUL. A
// line of an ini file cannot hold a line break and loses blanks at either end, so such a value is
// written quoted, with escapes; any other is written as it stands, so that older programs still
// read it. A value read back that is not a whole quoted text is taken as it stands, as files
// written before the quoting hold it. Any thread; no state.

namespace trov {

/// The value as the file keeps it.
std::string quoted_value(std::string_view value);
/// The value that `quoted_value` made, or `stored` itself when it is not a whole quoted text.
std::string unquoted_value(std::string_view stored);

/// Empty when the key is missing.
std::string path_value(const IniDocument& ini, std::string_view section, std::string_view key);
void set_path_value(IniDocument& ini, std::string_view section, std::string_view key,
                    std::string_view path);

/// The same for a key of config.ini.
std::string path_value(const IniDocument& ini, const ConfigKey& key);
void set_path_value(IniDocument& ini, const ConfigKey& key, std::string_view path);

}  // namespace trov
