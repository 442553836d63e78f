/*
 * Joins both arguments into a fixed section as they are, so a line break in either would start a
 * new line there.
 */
#include "sample/mods/mod_ini.h"

#include <string>

namespace trov::sample {

Bytes mod_ini(std::string_view name, std::string_view description) {
    std::string text = "[mod]\nname = ";
    text.append(name);
    text.append("\nversion = 1.0\nauthor = Trovale sample\ndescription = ");
    text.append(description);
    text.append("\n");
    return to_bytes(text);
}

}  // namespace trov::sample
