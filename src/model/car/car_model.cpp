/*
 * Loads one level of a car, or all of them merged into one model. The paint is settled first, in a
 * private copy of the options. Each level is then built with its own outputs, has its glass marked
 * and is appended, with its clut sets and morph draws shifted to the merged texture list. Body
 * mods and the livery for coarser levels are applied at the end, when the levels are together. The
 * levels share one build cache.
 */
#include "model/car/car_model.h"

#include <algorithm>

#include "model/animation/morph_draws.h"
#include "model/builder/build_cache.h"
#include "model/car/car_file.h"
#include "model/car/car_glass.h"
#include "model/car/car_lod.h"
#include "model/car/livery_transfer.h"
#include "model/car/paint_resolver.h"
#include "model/scene/assembly.h"

namespace trov {
namespace {

constexpr std::uint32_t kMaxLevels = 8;

CarModelOptions with_resolved_paint(CarModelOptions options, const std::string& name) {
    const CarBodyMod& mod = options.body_mod;
    // A computed paint or livery from the caller wins over the resolver. A body mod without a
    // paint key also keeps the options as they are; only without a mod does an empty key fall back
    // to the car's name.
    if (!options.use_resolver || options.computed_paint || options.paint_pack ||
        (mod.paint_key.empty() && mod.present())) {
        return options;
    }
    if (auto resolved =
            resolve_paint(mod.paint_key.empty() ? name : mod.paint_key, options.paint)) {
        options.paint = resolved->paint;
        // With a body_glb only the paint number is taken over.
        if (!mod.body_glb) {
            options.computed_paint = std::move(resolved->computed_paint);
            options.paint_pack = std::move(resolved->paint_pack);
        }
    }
    return options;
}

class CarLoad {
public:
    CarLoad(ByteSpan bytes, const CarModelOptions& options, const std::string& name)
        : bytes_(bytes),
          options_(options),
          name_(name),
          cache_(options.cache ? *options.cache : own_cache_),
          file_(CarFile::parse(bytes)),
          body_(cache_.model(file_.model)),
          morph_draws_(options.body_mod.present() ? nullptr : options.morph_draws) {}

    scene::Model run() {
        // add_level appends to both lists, so results of an earlier load must go first.
        if (morph_draws_) {
            morph_draws_->clear();
        }
        if (options_.clut_sets) {
            options_.clut_sets->clear();
        }
        model_.name = second_.name = name_;
        // A single level is built as asked, without comparing it with the number of levels. For a
        // negative one, a body without nodes has no root to count from and adds no level.
        if (options_.lod >= 0) {
            add_level(options_.lod);
        } else if (!body_.nodes.empty()) {
            const std::uint32_t levels = zvm1_lod_count(body_, 0);
            for (std::uint32_t lod = 0; lod < levels; ++lod) {
                add_level(lod);
            }
        }
        finish(model_);
        if (options_.second_model) {
            finish(second_);
            *options_.second_model = std::move(second_);
        }
        return std::move(model_);
    }

private:
    void add_level(std::int32_t lod) {
        // Each level fills fresh outputs, because its texture indices start from 0. What nobody
        // asked for is passed as null, and an empty second model goes through the steps below
        // without effect.
        zvm1::MorphDraws morphs;
        std::vector<zvm1::ClutSet> cluts;
        scene::Model second;
        const CarLodOutputs outputs{morph_draws_ ? &morphs : nullptr,
                                    options_.clut_sets ? &cluts : nullptr,
                                    options_.second_model ? &second : nullptr};
        scene::Model level = car_lod({file_, body_, options_, cache_}, lod, name_, outputs);
        mark_car_glass(level);
        mark_car_glass(second);

        // Read before merging, which lengthens the list. With 12 textures already merged, a set
        // whose first is 3 moves to 15.
        const auto first_texture = static_cast<std::uint32_t>(model_.textures.size());
        model_.bounds_min = level.bounds_min;
        model_.bounds_max = level.bounds_max;
        scene::merge_into(model_, std::move(level));
        scene::merge_into(second_, std::move(second));
        for (zvm1::ClutSet& set : cluts) {
            set.first += first_texture;
            options_.clut_sets->push_back(std::move(set));
        }
        // A level without morphs leaves no entry, so a position in the list is not a level number.
        if (!morphs.entries.empty()) {
            morphs.rebase_textures(first_texture);
            morph_draws_->push_back(std::move(morphs));
        }
    }

    void finish(scene::Model& model) {
        const CarBodyMod& mod = options_.body_mod;
        apply_body_mod(model, mod, name_, glb_body_);
        const auto coarse = [](const scene::Mesh& mesh) { return mesh.lod > 0; };
        // The livery fits the finest level's textures, so only coarser meshes need it transferred.
        // A load of level 0 alone skips the cost of building the livery model.
        if (options_.paint_pack && !mod.body_glb && std::ranges::any_of(model.meshes, coarse)) {
            livery_transfer::apply(model, livery_model());
        }
        model.compute_bounds();
    }

    /// The finest level of the body, on whose textures the livery was painted.
    const scene::Model& livery_model() {
        if (!livery_model_) {
            // Loads the same bytes again at level 0, which has no coarse mesh, so the inner load
            // cannot come back here. The resolver is off because the paint is already settled.
            const CarModelOptions plain{
                .primitive_flag = false,
                .paint = options_.paint,
                .computed_paint = options_.computed_paint,
                .paint_pack = options_.paint_pack,
                .use_resolver = false,
                .wheels = false,
                .cache = &cache_,
            };
            livery_model_ = load_car_model(bytes_, plain, name_);
            // Of a body mod, this copy takes only the fit.
            if (options_.body_mod.has_fit) {
                fit_body(*livery_model_, options_.body_mod.fit);
            }
        }
        return *livery_model_;
    }

    std::optional<scene::Model> glb_body_;  ///< A mod's own body, loaded once for both models.
    ByteSpan bytes_;
    const CarModelOptions& options_;
    const std::string& name_;
    // Fields are initialised in the order they are declared here. The cache and file_ must both
    // come before body_, which asks the cache for the file's model section.
    zvm1::BuildCache own_cache_;
    zvm1::BuildCache& cache_;
    const CarFile file_;
    const zvm1::Zvm1& body_;
    // Also null when a body mod is present; add_level then collects no morphs.
    std::vector<zvm1::MorphDraws>* morph_draws_;
    scene::Model model_;
    scene::Model second_;
    std::optional<scene::Model> livery_model_;
};

}  // namespace

scene::Model load_car_model(ByteSpan bytes, const CarModelOptions& options,
                            const std::string& name) {
    // CarLoad keeps references to this copy and to the name, so both must outlive run().
    const CarModelOptions resolved = with_resolved_paint(options, name);
    return CarLoad(bytes, resolved, name).run();
}

// Compares the chunks drawn at each level with those of the level before and stops at the first
// repeat. If level 1 differs from 0 but 2 equals 1, the result is 2. Levels beyond a repeat are
// not looked at.
std::uint32_t zvm1_lod_count(const zvm1::Zvm1& model, std::uint32_t root) {
    std::vector<zvm1::Draw> previous = model.run(root, {});
    for (std::uint32_t lod = 1; lod < kMaxLevels; ++lod) {
        std::vector<zvm1::Draw> draws = model.run(root, {.lod = static_cast<std::int32_t>(lod)});
        if (std::ranges::equal(draws, previous, {}, &zvm1::Draw::chunk, &zvm1::Draw::chunk)) {
            return lod;
        }
        previous = std::move(draws);
    }
    return kMaxLevels;
}

}  // namespace trov
