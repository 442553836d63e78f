/*
 * Creates the menu set, gives it the name page, and only then adds it to the disc.
 */
#include "sample/career/name_entry.h"

#include "sample/menu/flow_pages.h"
#include "sample/menu/menu_set_writer.h"

namespace trov::sample {

void add_name_entry(DiscContent& disc) {
    MenuSetWriter set("name_entry");
    add_name_entry_page(set, "Your name for the record");
    set.add_to(disc);
}

}  // namespace trov::sample
