/*
 * Keeps the installed function in a function-local static, so it exists before its first use.
 */
#include "disc/mods/folder_access.h"

namespace trov {
namespace {

FolderAccess& installed() {
    static FolderAccess renew;
    return renew;
}

}  // namespace

const FolderAccess& mod_folder_access() {
    return installed();
}

void set_mod_folder_access(FolderAccess renew) {
    installed() = std::move(renew);
}

}  // namespace trov
