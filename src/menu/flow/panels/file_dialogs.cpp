/*
 * Holds the shared record in a function-local static, built on first use.
 */
#include "menu/flow/panels/file_dialogs.h"

namespace trov::menu::flow {

void set_file_dialogs(FileDialogs dialogs) {
    file_dialogs() = std::move(dialogs);
}

FileDialogs& file_dialogs() {
    static FileDialogs dialogs;
    return dialogs;
}

}  // namespace trov::menu::flow
