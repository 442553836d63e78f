#pragma once

#include <string>
#include <string_view>

#include "sample/cars/database_writer.h"
#include "sample/disc/content.h"

namespace trov::sample {

/// The sample disc's cars, variants, courses, regulations and events. PAL discs allow a little more
/// time for their medals.
DatabaseWriter sample_database(Region region = Region::ntsc_u);

/// The name under which the database lists a course; the label itself for a course it lacks.
std::string course_title(std::string_view label);

/// Puts the database of the content's variant on the disc.
void add_database(DiscContent& disc);

}  // namespace trov::sample
