/*
 * Registers a step that builds the program for the disc's variant and adds it as one segment,
 * entered at its base.
 */
#include "sample/disc/content.h"
#include "sample/program/program.h"

namespace trov::sample {
namespace {

sim::Program release_of(const Variant& variant) {
    // Tested first, so PAL only matters for the other variants.
    if (variant.is_vexlin()) {
        return sim::Program::vexlin5;
    }
    return variant.is_pal() ? sim::Program::pal : sim::Program::ntsc_u;
}

const Registration registration("program", [](DiscContent& disc) {
    SampleProgram program = make_program(release_of(disc.variant));
    disc.program.set_entry(program.base);
    disc.program.add_segment(program.base, std::move(program.image));
});

}  // namespace
}  // namespace trov::sample
