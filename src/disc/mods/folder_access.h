#pragma once

#include <functional>
#include <string>

// The platform's renewal of access to folders the player chose, as the mod scan needs it. The
// application installs it once at start-up, before any disc opens; main thread only.

namespace trov {

struct IniDocument;

/// Renews the permission to reach the folder that `key` of `section` names, on a platform that
/// grants it per folder. `parent` holds the mods folder. True when it changed the document.
using FolderAccess = std::function<bool(IniDocument& document, const char* section, const char* key,
                                        const std::string& parent)>;

/// Empty until installed: then nothing is renewed.
const FolderAccess& mod_folder_access();
void set_mod_folder_access(FolderAccess renew);

}  // namespace trov
