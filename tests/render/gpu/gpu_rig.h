#pragma once

#include <gmock/gmock.h>

#include <deque>
#include <optional>
#include <vector>

#include "core/color/rgba.h"
#include "render/draw/gpu_model.h"
#include "render/gpu/device/gpu_context.h"
#include "render/view3d.h"
#include "tests/support/log_capture.h"

namespace trov::render {

constexpr std::uint32_t kBlack = pack_rgba(0, 0, 0);
constexpr std::uint32_t kWhite = pack_rgba(255, 255, 255);
constexpr std::uint32_t kRed = pack_rgba(255, 0, 0);
constexpr std::uint32_t kGreen = pack_rgba(0, 255, 0);
constexpr std::uint32_t kBlue = pack_rgba(0, 0, 255);

constexpr std::uint32_t grey(std::uint8_t level) {
    return pack_rgba(level, level, level);
}

/// Blending and filtering may round either way.
MATCHER_P(IsAbout, color, "") {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(rgba_channel(arg, c) - rgba_channel(color, c)) > 2) {
            *result_listener << std::hex << arg << " is not near " << color;
            return false;
        }
    }
    return true;
}

struct Image {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;

    std::uint32_t at(int x, int y) const { return pixels.at(y * width + x); }
    std::uint32_t centre() const { return at(width / 2, height / 2); }
    int count(std::uint32_t color) const;
};

/// A rectangle that faces +z, as a model of one primitive.
struct Card {
    std::uint32_t color = kWhite;
    std::uint32_t flags = scene::kUnlit;
    float z = 0.5f;
    Vec2 low{-1, -1};
    Vec2 high{1, 1};
    std::vector<std::uint32_t> texels;  ///< One row of a texture; none draws untextured.

    scene::Model model() const;
};

/// Every test shares one device with the validation layer on, and fails on anything that the
/// layer reports or the renderer warns of. The camera starts as the identity, so that positions
/// are device coordinates and a greater z is nearer.
class GpuTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static GpuContext& context();
    /// A camera at the origin that looks down -z, with a right angle of view.
    void use_perspective();

    DrawItem item(const scene::Model& model);
    DrawItem item(const Card& card) { return item(card.model()); }

    /// Draws at `size` and reads the view's picture back.
    Image draw(const std::vector<DrawItem>& items);
    /// What the 2D renderer's target holds.
    static Image read_screen();

    std::optional<test::LogCapture> log;
    std::deque<GpuModel> models;
    std::optional<View3D> view;
    DrawOptions options{.clear_color = {0, 0, 0, 1}};
    Size size{16, 16};
    Mat4 camera;
    Mat4 projection;
    Vec3 eye;
};

/// Runs once without multisampling and once with four samples.
class SampledGpuTest : public GpuTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override;
};

}  // namespace trov::render
