/*
 * Exports one model from the disc to OBJ and, on request, binary glTF, and surveys all models by
 * decoding them. Both commands go through load_any, which recognises the format from the bytes.
 * For a car, export_model first calls prepare_car, which puts the wheel layout and any computed
 * paint into the options that the loader then reads. Problems along the way are thrown as
 * exceptions: run() reports them for an export, while the survey catches them for each file.
 */
#include <cstdio>
#include <memory>

#include "data/database/car_database.h"
#include "game/paints/custom_paints.h"
#include "model/builder/build_model.h"
#include "model/car/car_file.h"
#include "model/car/car_model.h"
#include "model/car/wheel/wheel_file.h"
#include "model/gltf/export/glb_export.h"
#include "model/mesh/zvm1.h"
#include "model/prize/prm.h"
#include "model/prize/prm_model.h"
#include "model/texture/pack/pack.h"
#include "tool/command.h"
#include "tool/model/model_summary.h"
#include "tool/model/obj_writer.h"

namespace trov::tool {
namespace {

/// What one export asks of the loaders.
struct ModelArgs : CarModelOptions {
    std::int32_t node = -1;  ///< The one node of a model that is not a car; -1 for all.
    std::string color;       ///< "#RRGGBB[,finish]"
    bool gltf = false;       ///< Also write a binary glTF file.
};

std::size_t triangles_of(const scene::Mesh& mesh) {
    return mesh.indices.size() / 3;
}

// A car receives the whole of ModelArgs as its CarModelOptions. The other formats get only the
// level of detail, the reflection flag and the single node, so paint, livery, wheel and effects
// options have no influence on them.
scene::Model load_any(ByteSpan bytes, const ModelArgs& args, const std::string& name) {
    if (CarFile::is_car(bytes)) {
        return load_car_model(bytes, args, name);
    }
    zvm1::Options options;
    options.params.lod = args.lod;
    options.environment_maps = args.primitive_flag;
    options.only_node = args.node;
    if (WheelFile::is_wheel(bytes)) {
        return load_wheel_model(bytes, options, name);
    }
    if (prm::PrmFile::is_prm(bytes)) {
        return prm::load_prm_model(bytes, options, name);
    }
    if (zvm1::Zvm1::is_zvm1(bytes)) {
        return zvm1::decode_zvm1(bytes, options, name);
    }
    throw FormatError("not a car, wheel, prize (.prm) or ZVM1 model");
}

// Shared by parse_options and model_files, so the folder that is loaded is also the one declared
// as an input.
constexpr std::string_view kLiveryOption = "--livery=";

ModelArgs parse_options(const Args& args) {
    ModelArgs out;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Gives the text after the prefix, or nothing if the word does not start with it:
        // "--lod=2" gives "2", while a bare "--lod" matches no option and is refused as unknown.
        const auto value = [&](std::string_view prefix) {
            return arg.starts_with(prefix) ? std::optional(arg.substr(prefix.size()))
                                           : std::nullopt;
        };
        if (const auto lod = value("--lod=")) {
            out.lod = std::stoi(*lod);
        } else if (arg == "--effects") {
            out.all_nodes = true;
        } else if (arg == "--no-wheels") {
            out.wheels = false;
        } else if (arg == "--gltf") {
            out.gltf = true;
        } else if (arg == "--no-reflection") {
            out.primitive_flag = false;
        } else if (const auto node = value("--node=")) {
            out.node = std::stoi(*node);
        } else if (const auto paint = value("--paint=")) {
            out.paint = std::stoi(*paint);
        } else if (const auto color = value("--color=")) {
            out.color = *color;
        } else if (const auto folder = value(kLiveryOption)) {
            // Each --livery starts a new pack, so, as with the other options, the last one given
            // takes effect.
            auto pack = std::make_shared<texture_pack::Pack>();
            pack->add_folder(*folder, "");
            out.paint_pack = std::move(pack);
        } else {
            throw FormatError("unknown option " + arg);
        }
    }
    return out;
}

/// The model's output folder, and the livery folders it reads.
NamedFiles model_files(const Args& args) {
    // run() checks the argument count before it calls this, so args[1] exists. Unknown options are
    // passed over here and refused later by parse_options.
    NamedFiles files{.reads = {}, .writes = {args[1]}};
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i].starts_with(kLiveryOption)) {
            files.reads.push_back(args[i].substr(kLiveryOption.size()));
        }
    }
    return files;
}

void print_wheel_spec(const std::optional<WheelSpec>& spec) {
    if (!spec) {
        std::printf("wheels: no database spec, estimated from the body\n");
        return;
    }
    std::printf("wheels: wheelbase %.3f, track %.3f/%.3f, tyre R %.4f/%.4f W %.3f/%.3f\n",
                spec->wheelbase, spec->front_track, spec->rear_track, spec->front_radius,
                spec->rear_radius, spec->front_width, spec->rear_width);
}

/// The computed paint that "--color" asks for.
void apply_color(const Volume& volume, const std::string& name, ModelArgs& args) {
    // "#FF8000,3" splits into the colour "#FF8000" and finish 3. Without a comma, find gives npos,
    // substr takes the whole text and the finish becomes -1.
    const std::size_t comma = args.color.find(',');
    const auto color = race::parse_rgb(args.color.substr(0, comma));
    if (!color) {
        throw FormatError("--color: not #RRGGBB");
    }
    race::CustomPaint paint;
    paint.model = name;
    paint.color = *color;
    paint.finish = comma == std::string::npos ? -1 : std::stoi(args.color.substr(comma + 1));
    race::CustomPaints paints;
    // The disc's colour table is optional, but it has to be parsed before the paint is added and
    // computed.
    if (const Volume::Entry* entry = volume.find(race::kCarColorsPath)) {
        paints.colors.parse(volume.read(*entry));
    }
    std::string error;
    std::int32_t index = 0;
    if (!paints.add(paint, &error, &index)) {
        throw FormatError("--color: " + error);
    }
    args.computed_paint = paints.computed(name, index);
    // The finish is read back from the stored paint, because the request may hold only the -1 for
    // none given.
    const race::CustomPaint* added = paints.at(name, index);
    std::printf("paint: %s, the finish of paint %d\n", race::rgb_text(*color).c_str(),
                added ? added->finish : -1);
}

// Has to run before the model is loaded, since it fills in fields that the car loader reads. A
// database that does not load is no error: the layout stays unset and print_wheel_spec says so. As
// only cars come here, --color is ignored for other models.
void prepare_car(const Volume& volume, const std::string& name, ModelArgs& args) {
    data::CarDatabase database;
    if (database.load(volume)) {
        args.wheel_layout = wheel_spec_from_database(database, name);
    }
    print_wheel_spec(args.wheel_layout);
    if (!args.color.empty()) {
        apply_color(volume, name, args);
    }
}

int export_model(Disc& disc, const Args& args) {
    const Bytes bytes = read_needed(disc.volume(), args[0]);
    const std::string name = base_name(args[0]);
    ModelArgs options = parse_options(args);
    if (CarFile::is_car(bytes)) {
        prepare_car(disc.volume(), name, options);
    }
    const scene::Model model = load_any(bytes, options, name);
    print_summary(model);
    for (const scene::Mesh& mesh : model.meshes) {
        std::printf("  %-10s %6zu vertices %6zu triangles %3zu primitives\n",
                    shown(mesh.name).c_str(), mesh.vertices.size(), triangles_of(mesh),
                    mesh.primitives.size());
    }
    // The OBJ output is written in every case; --gltf adds the .glb beside it in the same folder.
    if (!write_obj(model, args[1], name)) {
        return 1;
    }
    if (!options.gltf) {
        return 0;
    }
    GlbExportOptions glb;
    glb.lod = options.lod;
    glb.wheel = WheelFile::is_wheel(bytes);
    return save_under(args[1], name + ".glb", export_glb(model, glb)) ? 0 : 1;
}

enum class Kind { none, car, wheel, prize };

// Judges by the path alone, without reading the file. A path under cars/ with ".list" anywhere in
// it is not a car and falls through to the later tests, which normally give none.
Kind kind_of(const std::string& path) {
    if ((path.starts_with("cars/") || path.starts_with("menu/cars/")) &&
        path.find(".list") == std::string::npos) {
        return Kind::car;
    }
    if (path.starts_with("wheel/") || path.starts_with("menu/wheel/")) {
        return Kind::wheel;
    }
    return path.ends_with(".prm") ? Kind::prize : Kind::none;
}

void survey_entry(const Volume& volume, const Volume::Entry& entry, Kind kind) {
    const Bytes bytes = volume.read(entry);
    // Cars are decoded at levels of detail 0, 1 and 2, the other kinds only at 0. One level
    // without meshes fails the whole file.
    const int passes = kind == Kind::car ? 3 : 1;
    for (int lod = 0; lod < passes; ++lod) {
        ModelArgs args;
        args.lod = lod;
        args.all_nodes = true;
        if (load_any(bytes, args, entry.path).meshes.empty()) {
            throw FormatError("no geometry");
        }
    }
    if (kind == Kind::prize) {
        const prm::PrmFile scene = prm::PrmFile::parse(bytes);
        // A prize needs keys in at least one of the two lists; either alone is enough.
        if (scene.view_keys.empty() && scene.model_keys.empty()) {
            throw FormatError("no animation");
        }
    }
}

int survey_models(Disc& disc, const Args& args) {
    // Every path starts with the empty string, so without an argument nothing is filtered out.
    const std::string prefix = args.empty() ? "" : args[0];
    std::size_t decoded = 0;
    std::size_t failed = 0;
    std::size_t empty = 0;
    for (const Volume::Entry& entry : disc.volume().entries()) {
        const Kind kind = kind_of(entry.path);
        if (kind == Kind::none || !entry.path.starts_with(prefix)) {
            continue;
        }
        // Entries of size zero are counted apart and do not make the survey fail.
        if (entry.size == 0) {
            ++empty;
            continue;
        }
        try {
            survey_entry(disc.volume(), entry, kind);
            ++decoded;
        } catch (const std::exception& error) {
            std::printf("FAIL %s: %s\n", entry.path.c_str(), shown(error.what()).c_str());
            ++failed;
        }
    }
    std::printf("decoded %zu, failed %zu, empty %zu\n", decoded, failed, empty);
    return failed == 0 ? 0 : 1;
}

// The model command gives FileWords a function rather than fixed positions, because its livery
// folders can stand anywhere among the options.
const Registration kCommands({
    {"model",
     "<vol-path> <outdir> [--lod=N|-1] [--paint=N] [--color=#RRGGBB[,finish]] "
     "[--livery=<folder>] [--effects] [--no-wheels] [--no-reflection] [--node=N] [--gltf]",
     "export a car / wheel / prize (.prm) / ZVM1 model to OBJ+MTL+PNG (+ binary glTF)", 2,
     export_model, FileWords(model_files)},
    {"model-survey", "[prefix]", "decode every car, wheel and prize (.prm) model (all LODs)", 0,
     survey_models, FileWords::none()},
});

}  // namespace
}  // namespace trov::tool
