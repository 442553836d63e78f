#include "app/settings/config_file.h"

#include "core/documents/ini.h"
#include "core/log/log.h"

namespace trov {

void write_config(const IniDocument& config, const std::string& path) {
    if (!config.save(path)) {
        log_message(LogLevel::warning, "Could not save %s", path.c_str());
    }
}

}  // namespace trov
