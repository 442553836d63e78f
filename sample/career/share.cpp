/*
 * Registers the career's content under one name: the callback adds the configuration file for the
 * disc's variant, at a path set by its region, then the program texts and the name entry menu.
 */
#include "sample/career/name_entry.h"
#include "sample/career/product_config.h"
#include "sample/career/program_texts.h"
#include "sample/career/vexlin_config.h"
#include "sample/disc/content.h"

namespace trov::sample {
namespace {

const Registration kCareer("career", [](DiscContent& disc) {
    const bool vexlin = disc.variant.is_vexlin();
    disc.add_file(disc.variant.region.gcf_path(), vexlin ? vexlin_config() : product_config());
    add_program_texts(disc);
    add_name_entry(disc);
});

}  // namespace
}  // namespace trov::sample
