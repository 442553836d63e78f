#pragma once

#include <string>
#include <vector>

#include "course/ai_lines.h"
#include "course/course_file.h"
#include "course/road.h"
#include "model/builder/options.h"
#include "model/scene/scene.h"

// The graphics of a course file as scene models. Every function may run on any thread and throws
// FormatError for a damaged file.

namespace trov::course {

/// What a course file holds besides graphics. Absent slots leave their member empty.
struct Course {
    CourseFile file;
    Road road;
    AiLines ai_lines;  ///< Dropped onto the road.
};

Course load_course(ByteSpan file);

struct CourseModelOptions {
    bool scenery = false;
    bool scenery2 = false;
    bool backdrop = false;
    bool sky = false;
    bool sky2 = false;
    bool sky_object = false;
    bool course_line = false;
    bool reflection = false;
    bool reflection_mask = false;
    bool environment_maps = false;  ///< Keeps the sheen chunks and blends by destination alpha.
    bool frame_alpha_draws = false;
    bool load_textures = false;
    std::int32_t lod = 0;
    bool road = false;         ///< Adds the drivable surface, tinted by its attributes.
    bool centre_line = false;  ///< Adds ribbons along the centre line and the first AI line.
};

/// One model of the chosen layers; those that the file lacks are skipped. The three lists are
/// optional outputs, which are appended to.
scene::Model build_course_model(ByteSpan file, const CourseModelOptions& options, std::string name,
                                std::vector<zvm1::ClutSet>* clut_sets = nullptr,
                                std::vector<zvm1::AnimatedNodes>* animated = nullptr,
                                std::vector<zvm1::PacketRecipe>* recipes = nullptr);

/// The course line alone, with the draws that only write the frame's alpha.
scene::Model course_line_model(ByteSpan file, std::string name);

/// Moves the textures and meshes of `part` to the end of `into`, whose bounds stay as they are.
void append_model(scene::Model& into, scene::Model part);

}  // namespace trov::course
