// The shaders against the console's arithmetic on the processor.

#include <cmath>

#include "render/encode/gs_reference.h"
#include "tests/render/gpu/gpu_rig.h"

namespace trov::render {
namespace {

using namespace scene;
using Shading = GpuTest;

/// 256 texels in which each channel takes every value.
std::vector<std::uint32_t> every_level() {
    std::vector<std::uint32_t> texels;
    for (int x = 0; x < 256; ++x) {
        // Blue counts on x * 37 wrapping at 256. As 37 is odd, no byte comes twice in 256 steps: x
        // = 6 gives 222 and x = 7 gives 259, kept as 3. An even factor would skip levels.
        texels.push_back(pack_rgba(x, 255 - x, x * 37));
    }
    return texels;
}

Vec3 channels(std::uint32_t color) {
    return Vec3(rgba_channel(color, 0), rgba_channel(color, 1), rgba_channel(color, 2));
}

// Runs a reference over the row from every_level(), giving the pixels that a picture one line high
// should hold. The references return colour bits alone, so kBlack adds the opaque alpha that drawn
// pixels carry; without it no whole-pixel comparison could match.
template <class Reference>
std::vector<std::uint32_t> each_level(Reference reference) {
    std::vector<std::uint32_t> row = every_level();
    for (std::uint32_t& pixel : row) {
        pixel = reference(pixel) | kBlack;
    }
    return row;
}

TEST_F(Shading, TexelsVertexColoursAndFogGoInWholeBytes) {
    size = {256, 1};
    options.fog = options.vertex_fog = true;
    options.fog_color = Vec3{40, 200, 120} / 255;
    options.fog_start = 2;
    options.fog_amount = 1;
    use_perspective();
    for (const float depth : {1.0f, 4.0f}) {
        for (const std::uint32_t color : {grey(128), pack_rgba(33, 200, 255)}) {
            // The corners grow with the depth, so the card covers the same part of the view at 1
            // and at 4, and each of the 256 texels keeps its own pixel.
            const Card card{color,          kUnlit | kVertexColor2x,
                            -depth,         {-depth, -depth},
                            {depth, depth}, every_level()};
            // Depth 1 is nearer than fog_start, so nothing is fogged. At depth 4 half of the
            // colour is left: 127.5, cut to a whole 127.
            const float clear = depth < 2 ? 255 : 127;
            EXPECT_EQ(draw({item(card)}).pixels, each_level([&](std::uint32_t texel) {
                          return gs_pixel(channels(texel), channels(color), {40, 200, 120}, clear);
                      }));
        }
    }
}

TEST_F(Shading, ColoursAreLinearInScreenSpaceUnderTheGuardBand) {
    use_perspective();
    options.near_drop = 0.5f;
    Model slope = Card{}.model();
    auto& corners = slope.meshes[0].vertices;
    // The left edge stands at depth 1 and the right edge at depth 9. With perspective the middle
    // of the screen is only about a tenth of the way along the slope, so it stays dark; linear in
    // screen space, it is about half way.
    corners = {{{-1, -1, -1}, {}, {}, kBlack},
               {{9, -9, -9}, {}, {}, kWhite},
               {{9, 9, -9}, {}, {}, kWhite},
               {{-1, 1, -1}, {}, {}, kBlack}};
    DrawItem console = item(slope);
    EXPECT_LT(rgba_channel(draw({console}).centre(), 0), 40);
    console.guard_clip = true;
    // The pixel read lies 8.5 of 16 columns across, and 255 * 8.5 / 16 is 135.
    EXPECT_THAT(draw({console}).centre(), IsAbout(grey(135)));
}

TEST_F(Shading, SixteenBitTargetsAndFades) {
    options.color16 = true;
    // Each channel keeps its top five bits: 255 becomes 248 and 127 becomes 120, while 128 has no
    // low bits to lose.
    EXPECT_EQ(draw({item(Card{pack_rgba(255, 128, 127)})}).centre(), pack_rgba(248, 128, 120));

    options.color16 = false;
    size = {4, 4};
    DrawItem fading = item(Card{});
    fading.fade = 0.5f;
    const Image half = draw({fading});
    // A fade leaves out whole pixels instead of blending, so 8 of the 16 stay fully white.
    EXPECT_EQ(half.count(kWhite), 8);
    EXPECT_EQ(half.at(0, 0), kWhite);
    EXPECT_EQ(half.at(1, 0), kBlack);
}

TEST_F(Shading, TheConsoleFilterMatchesItsReference) {
    const std::vector<std::uint8_t> reds{0, 255, 13, 200};
    // Each byte widens to a texel with its red in the low byte and nothing above it, so only
    // channel 0 is compared.
    DrawItem stretched = item(Card{.texels = {reds.begin(), reds.end()}});
    stretched.texture = stretched.model->texture_slots()[0].texture;
    stretched.gs_filter = true;
    stretched.blur_steps = {4, 1};
    size = {50, 1};
    for (const bool per_fragment_fog : {false, true}) {  // Two programs have the filter.
        // Fog selects the other program, and no_fog keeps the fog's colour off the item, so both
        // rounds must give the same reds.
        options.fog = stretched.no_fog = per_fragment_fog;
        const Image image = draw({stretched});
        for (int x = 0; x < size.width; ++x) {
            EXPECT_EQ(rgba_channel(image.at(x, 0), 0),
                      gs_bilinear_texel(reds, 4, 1, (x + 0.5f) * 4 / 50, 0.5f));
        }
    }
}

TEST_F(Shading, SheenWrapsRoundInItsByte) {
    Model card = Card{.flags = 0, .texels = {grey(128)}}.model();
    Material& material = card.meshes[0].primitives[0].material;
    material = {.specular = {2.6f, 1, 0.5f}, .shininess = 5, .enabled = true, .local_viewer = true};
    options.sun_dir = {0, 0, 1};
    options.specular = {1, 1, 1};
    options.sheen_lift = 0;
    eye = {0, 0, 10};
    const std::uint32_t bytes =
        sheen_vertex_bytes(material, {0, 0, 1}, {1, 1, 1}, eye, {1, 1, 0.5f}, {0, 0, 1});
    // Red has the stronger specular, so it can only end below green by having wrapped. This makes
    // sure that the comparison below really covers an overflow.
    EXPECT_LT(rgba_channel(bytes, 0), rgba_channel(bytes, 1));
    EXPECT_EQ(draw({item(card)}).centre(), bytes | kBlack);
}

TEST_F(Shading, LightsAddUpPerVertexAndPerFragment) {
    // The second direction has length 5, so 3/5 of its light counts on a card facing z. On texels
    // of 200, red is 200 * (0.1 + 0.5) = 120, green is 200 * (0.1 + 0.6) = 140 and blue, with
    // ambient alone, is 20.
    const ItemLights lights{2, {0.1f, 0.1f, 0.1f}, {{{0, 0, 1}, {0, 4, 3}}}, {{{0.5f}, {0, 1, 0}}}};
    options.full_lighting = true;
    Model card = Card{.flags = 0, .texels = {grey(200)}}.model();
    for (const bool per_vertex : {false, true}) {
        card.meshes[0].primitives[0].material = {
            .ambient = {1, 1, 1}, .diffuse = {1, 1, 1}, .enabled = per_vertex};
        DrawItem lit = item(card);
        lit.lights = &lights;
        EXPECT_THAT(draw({lit}).centre(), IsAbout(pack_rgba(120, 140, 20)));
    }
}

TEST_F(Shading, PictureAndItemLevelsMatchTheirReference) {
    size = {256, 1};
    DrawItem ramp = item(Card{.texels = every_level()});
    for (const float level : {1.0f, 1.25f, 2.0f}) {
        for (const int item_level : {64, 127, 128}) {
            options.picture_level = level;
            ramp.color_level = item_level;
            const Image image = draw({ramp});
            for (int x = 0; x < 256; x += 5) {
                // Column x holds red x, so the column is also the input level. The reference is
                // not rounded but a drawn byte is, which can part them by 0.5.
                EXPECT_NEAR(rgba_channel(image.at(x, 0), 0),
                            picture_multiply_level(x, level, false, item_level), 0.51);
            }
        }
    }
}

TEST_F(Shading, TheGradeMatchesItsReference) {
    size = {256, 1};
    const DrawItem ramp = item(Card{.texels = every_level()});
    DrawOptions::PostGrade table{.on = true, .saturation = 0.5f, .use_table = true};
    for (int x = 0; x < 256; ++x) {
        table.table[x] = {std::uint8_t(255 - x), std::uint8_t(x / 2), std::uint8_t(x * 3)};
    }
    DrawOptions::PostGrade changed = table;
    // Differs from the table before it in one byte, 248 made 0, and is drawn straight after it.
    // The draw matches only if the new contents reach the shader, so keep the two next to each
    // other.
    changed.table[7][0] = 0;
    const DrawOptions::PostGrade grades[] = {
        {.on = true},
        {.on = true,
         .black = 0.1f,
         .white = 0.85f,
         .curve = {0.2f, 0.6f, 0.9f},
         .saturation = 0.4f},
        {.on = true, .black = 0.5f, .curve = {}, .saturation = 1.5f},
        table,
        changed,
    };
    for (const auto& grade : grades) {
        options.post_grade = grade;
        EXPECT_EQ(draw({ramp}).pixels, each_level([&](std::uint32_t in) {
                      return post_grade_pixel(grade, rgba_channel(in, 0), rgba_channel(in, 1),
                                              rgba_channel(in, 2));
                  }));
    }
}

TEST_F(Shading, ARegionKeepsItsNeighboursOut) {
    Model card = Card{.texels = {kRed, kGreen, kGreen, kBlue}}.model();
    // On four texels, 0.25 to 0.75 spans just the two green ones. Filtering right at either end
    // would mix in red or blue, and the count would fall short of the full picture.
    card.meshes[0].primitives[0].uv_region = {0.25f, 0, 0.75f, 0};
    EXPECT_EQ(draw({item(card)}).count(kGreen), 16 * 16);
}

TEST_F(Shading, WheelBlursAverageTheirTaps) {
    size = {2, 1};
    DrawItem wheel = item(Card{.texels = {kBlack, kWhite}});
    wheel.wheel_blur = WheelBlur::tread;
    wheel.blur_steps = {0.5f, 0.5f, 0, 0};
    // 191 is three quarters of 255: the white texel supplies three parts in four of this pixel's
    // average.
    EXPECT_THAT(draw({wheel}).at(0, 0), IsAbout(grey(191)));
    wheel.wheel_blur = WheelBlur::rim;
    wheel.blur_steps = {0, 0, 0, 3.14159265f};
    EXPECT_THAT(draw({wheel}).pixels, testing::Each(IsAbout(grey(127))));
}

TEST_F(Shading, ATextureAsEnvironmentIsReadByTheReflection) {
    // The card leans to the right, so it reflects what is on that side.
    Model card =
        Card{.flags = kEnvironmentMap | kUnlit, .texels = {kRed, kRed, kBlue, kBlue}}.model();
    for (Vertex& corner : card.meshes[0].vertices) {
        // A unit normal. Seen from far along z, the view reflects to 2 * 0.8 * (0.6, 0, 0.8) - (0,
        // 0, 1) = (0.96, 0, 0.28), well to the right. The distant eye keeps this nearly the same
        // over the whole card.
        corner.normal = {0.6f, 0, 0.8f};
    }
    eye = {0, 0, 100};
    const std::pair<int, std::uint32_t> kinds[] = {{0, kBlue}, {2, kBlue}, {3, kBlue}, {1, kRed}};
    for (const auto& [kind, seen] : kinds) {
        card.meshes[0].primitives[0].environment.kind = kind;
        card.textures[0].clamp_u = kind != 3;  // A panorama goes all the way round.
        DrawItem shiny = item(card);
        shiny.env_maps = true;
        EXPECT_EQ(draw({shiny}).count(seen), 16 * 16) << kind;
    }
}

}  // namespace
}  // namespace trov::render
