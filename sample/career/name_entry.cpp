#include "sample/career/name_entry.h"

#include <string>

#include "core/strings.h"
#include "sample/menu/layout.h"
#include "sample/menu/menu_set_writer.h"

namespace trov::sample {
namespace {

constexpr char kKeys[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.-&' ";
constexpr int kColumns = 13;
constexpr float kKeySize = 36;
constexpr float kLeft = 86;
constexpr float kTop = 360;

}  // namespace

void add_name_entry(DiscContent& disc) {
    Layout layout;
    menu::Page& page = layout.add_page("name_entry");
    const TextLook look{"sw_16", {232, 238, 247}, Align::centre};
    for (int i = 0; kKeys[i] != '\0'; ++i) {
        const Box key = {kLeft + kKeySize * static_cast<float>(i % kColumns),
                         kTop - kKeySize * static_cast<float>(i / kColumns), kKeySize, kKeySize};
        page.items.push_back(
            label(strprintf("char_%02d", i), key, std::string(1, kKeys[i]), look, 20));
    }
    add_layout(disc, "name_entry1", layout);
}

}  // namespace trov::sample
