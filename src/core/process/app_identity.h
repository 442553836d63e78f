#pragma once

#include <string>

namespace trov {

struct AppIdentity {
    std::string name = "Trovale";
    std::string version = "0.9.5";
    std::string short_name = "trov";  ///< Names the log files.
};

const AppIdentity& app_identity();

/// Empty fields take their defaults. Not synchronised: call it before other threads start.
void set_app_identity(AppIdentity identity);

}  // namespace trov
