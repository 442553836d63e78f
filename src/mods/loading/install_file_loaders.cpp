#include "mods/loading/file_loaders.h"

namespace trov::mods {
namespace {

// Linked into each program that loads car databases, so that their mods are added.
const bool kInstalled = [] {
    data::install_mod_loaders(file_loaders());
    return true;
}();

}  // namespace
}  // namespace trov::mods
