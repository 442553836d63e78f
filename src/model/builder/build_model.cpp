/*
 * Walks the nodes in index order, runs the ones to be built and converts their fixed draws into a
 * mesh. Animated nodes and switchable draws are set aside and converted after the loop, into the
 * same `main_.textures`, so that must happen before `finish` closes the texture list. When a
 * branch model is wanted, node 0 is built in two forms that share their common start. One budget,
 * in `context_`, is charged for the whole build.
 */
#include "model/builder/build_model.h"

#include <algorithm>

#include "model/builder/changing_draws.h"
#include "model/builder/draw_converter.h"

namespace trov::zvm1 {
namespace {

/// A model under construction.
struct Built {
    ModelTextures textures;
    std::vector<scene::Mesh> meshes{};

    scene::Model finish(std::string name) {
        scene::Model model{std::move(name), std::move(meshes), textures.finish()};
        model.compute_bounds();
        return model;
    }
};

class ModelBuild {
public:
    ModelBuild(const Zvm1& model, const Options& options)
        : model_(model),
          options_(options),
          context_{model, options, options.cache ? *options.cache : own_cache_},
          main_{ModelTextures(context_)},
          branch_{ModelTextures(context_)} {}

    scene::Model run(std::string name) {
        // The binary search below needs this list in ascending order.
        const std::vector<std::uint32_t> animated =
            options_.animated_nodes ? model_.animated_nodes() : std::vector<std::uint32_t>{};
        for (std::uint32_t node = 0; node < model_.nodes.size(); ++node) {
            // A negative `only_node` excludes nothing.
            const bool excluded =
                options_.only_node >= 0 && node != static_cast<std::uint32_t>(options_.only_node);
            if (!excluded && !std::ranges::binary_search(animated, node)) {
                build_node(node);
            } else if (options_.carry_state) {
                // The draws are dropped; the run matters for what it leaves in `carried_`, which
                // later nodes start from.
                model_.run(node, options_.params, &carried_);
            }
        }
        if (options_.animated_nodes) {
            *options_.animated_nodes = build_animated_nodes(animated, context_, main_.textures);
        }
        if (options_.morph_draws) {
            *options_.morph_draws = build_morph_draws(switchable_, context_, main_.textures);
        }
        scene::Model model = main_.finish(name);
        if (options_.branch_model) {
            *options_.branch_model = branch_.finish(std::move(name));
        }
        return model;
    }

private:
    /// Returns the fixed draws; the switchable ones, when they are wanted apart, go to `aside`.
    std::vector<Draw> without_switchable(const std::vector<Draw>& draws, std::vector<Draw>& aside) {
        context_.budget.spend(draws.size() * sizeof(Draw));
        std::vector<Draw> fixed;
        for (const Draw& draw : draws) {
            (options_.morph_draws && is_switchable(draw, model_) ? aside : fixed).push_back(draw);
        }
        return fixed;
    }

    void build_node(std::uint32_t node) {
        DrawState* state = options_.carry_state ? &carried_ : nullptr;
        const std::vector<Draw> draws =
            without_switchable(model_.run(node, options_.params, state), switchable_);
        DrawConverter converter(context_, main_.textures, draws);
        if (node == 0 && options_.branch_model) {
            build_with_branch(converter, draws);
        } else {
            keep_if_drawn(main_.meshes, converter.finish(node));
        }
    }

    /// The two forms of node 0 start alike, and that part is converted once.
    void build_with_branch(DrawConverter& trunk, const std::vector<Draw>& draws) {
        RunParams params = options_.params;
        params.selector = 1;
        std::vector<Draw> dropped;
        // No state is passed, so `carried_` is not advanced twice for node 0, and switchable draws
        // of this form go no further than `dropped`.
        const std::vector<Draw> others = without_switchable(model_.run(0, params), dropped);
        // With draws A B C and others A B D, two draws are converted here; the trunk then goes on
        // with C and the branch with D.
        trunk.convert_until(std::ranges::mismatch(draws, others).in1 - draws.begin());
        // The mesh copied into the branch already holds texture indices, so its textures are taken
        // after the shared part and before the trunk adds more.
        branch_.textures = main_.textures.for_branch();
        DrawConverter branch(trunk, branch_.textures, others);
        keep_if_drawn(main_.meshes, trunk.finish(0));
        keep_if_drawn(branch_.meshes, branch.finish(0));
    }

    const Zvm1& model_;
    const Options& options_;
    BuildCache own_cache_;
    // Members are made in this order: the context may refer to `own_cache_`, and the two models
    // are made from the context.
    BuildContext context_;
    Built main_;
    Built branch_;
    DrawState carried_;
    std::vector<Draw> switchable_;
};

}  // namespace

scene::Model build_model(const Zvm1& model, const Options& options, std::string name) {
    return ModelBuild(model, options).run(std::move(name));
}

scene::Model decode_zvm1(ByteSpan bytes, const Options& options, std::string name) {
    return build_model(Zvm1::parse(bytes), options, std::move(name));
}

}  // namespace trov::zvm1
