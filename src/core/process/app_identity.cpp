/*
 * Keeps one identity for the whole process, made on first use and replaced field by field.
 */
#include "core/process/app_identity.h"

namespace trov {
namespace {

AppIdentity& current_identity() {
    static AppIdentity identity;
    return identity;
}

}  // namespace

const AppIdentity& app_identity() {
    return current_identity();
}

void set_app_identity(AppIdentity identity) {
    const AppIdentity defaults;
    for (const auto field : {&AppIdentity::name, &AppIdentity::version, &AppIdentity::short_name}) {
        if ((identity.*field).empty()) {
            identity.*field = defaults.*field;
        }
    }
    // Assigned into the same object, so references handed out earlier stay valid and show the new
    // values.
    current_identity() = std::move(identity);
}

}  // namespace trov
