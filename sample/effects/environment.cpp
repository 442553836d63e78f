#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/maths/vec.h"

#include "sample/effects/effects.h"

// The block is written from its stock values: a block of zeros is not neutral (it means thick fog,
// no billboards, lamps that never fade with distance and no smoke).

namespace trov::sample {
namespace {

constexpr std::size_t kBlockSize = 0xF3C;

namespace flag {
constexpr std::uint32_t car_light0 = 1 << 0;
constexpr std::uint32_t car_light1 = 1 << 1;
constexpr std::uint32_t haze = 1 << 5;
constexpr std::uint32_t vignette = 1 << 6;
constexpr std::uint32_t sun = 1 << 10;
constexpr std::uint32_t course_light0 = 1 << 11;
constexpr std::uint32_t car_glows = 1 << 15;  ///< And the cars' night models.
constexpr std::uint32_t mirrored_cars = 1 << 16;
constexpr std::uint32_t lamp_streaks = 1 << 17;
constexpr std::uint32_t lamp_glows = 1 << 21;
}  // namespace flag

constexpr std::size_t kFlags = 0x10;
constexpr std::size_t kDofFarLimit = 0x20;
constexpr std::size_t kBrakeGlowGain = 0x4C;
constexpr std::size_t kFog = 0x60;  ///< Colour, then start at 0x70 and clarity at 0x74.
constexpr std::size_t kHaze = 0xB0;
constexpr std::size_t kCarLights = 0xD0;
constexpr std::size_t kCarLightSize = 128;
constexpr std::size_t kSmokeKinds = 1232;
constexpr std::size_t kSmokeKindSize = 68;
constexpr std::size_t kSmokeShadeFloor = 2320;
constexpr std::size_t kDepthOfField = 0x930;
constexpr std::size_t kVignette = 0x950;
constexpr std::size_t kGrade = 0x980;
constexpr std::size_t kSun = 0x9C0;
constexpr std::size_t kCarGlows = 0x9F0;
constexpr std::size_t kShadow = 0xA60;
constexpr std::size_t kMirrorFog = 0xA90;
constexpr std::size_t kShadowShades = 0xAB0;
constexpr std::size_t kCourseLights = 0xAD0;
constexpr std::size_t kReflection = 0xC10;
constexpr std::size_t kLampStyles = 0xC60;
constexpr std::size_t kLampStyleSize = 64;
constexpr std::size_t kStreaks = 0xE60;
constexpr std::size_t kWheelBlur = 0xEA0;
constexpr std::size_t kPanorama = 0xEC0;
constexpr std::size_t kCarAmbient = 0xEF0;
constexpr std::size_t kBillboardViews = 0xF30;

constexpr std::uint8_t kMixByDestination = 0x54;

class Block {
public:
    Block() : bytes_(kBlockSize) { std::copy_n("Env0", 4, bytes_.begin()); }

    void floats(std::size_t offset, std::initializer_list<float> values) {
        for (const float value : values) {
            store_le<float>(bytes_, offset, value);
            offset += 4;
        }
    }
    /// Three floats and the unused fourth of a row.
    void row(std::size_t offset, Vec3 v) { floats(offset, {v.x, v.y, v.z}); }
    void word(std::size_t offset, std::uint32_t value) {
        store_le<std::uint32_t>(bytes_, offset, value);
    }
    void byte(std::size_t offset, std::uint8_t value) { bytes_[offset] = value; }

    Bytes bytes() const { return bytes_; }

private:
    Bytes bytes_;
};

/// Towards the sun from its elevation and azimuth in degrees.
Vec3 toward(float elevation, float azimuth) {
    const float e = elevation * 3.1415927f / 180;
    const float a = azimuth * 3.1415927f / 180;
    return {-std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)};
}

struct Atmosphere {
    std::uint32_t flags = flag::car_light0 | flag::course_light0;
    float sun_elevation = 40;
    float sun_azimuth = 130;
    Vec3 ambient{0.3f, 0.3f, 0.3f};
    Vec3 diffuse{1, 1, 1};
    Vec3 specular{0.7f, 0.7f, 0.7f};
    Vec3 fog_colour;
    float fog_start = 0;
    float fog_clarity = 1;
    float streak_gain = 0;
};

Atmosphere atmosphere_of(const CourseSpec& spec) {
    Atmosphere air;
    if (spec.wet_night) {
        air.flags |= flag::car_glows | flag::mirrored_cars | flag::lamp_streaks | flag::lamp_glows;
        air.sun_elevation = 25;
        air.sun_azimuth = 300;
        air.ambient = {0.16f, 0.17f, 0.22f};
        air.diffuse = {0.35f, 0.38f, 0.5f};
        air.specular = {0.4f, 0.4f, 0.45f};
        air.fog_colour = {0.04f, 0.05f, 0.08f};
        air.fog_start = 60;
        air.fog_clarity = 0.45f;
        air.streak_gain = 1.2f;
        return air;
    }
    air.flags |= flag::sun;
    if (spec.name == "crestpark") {
        // Low, and ahead and to the left of the grid, so that the start faces the sun.
        air.flags |= flag::haze | flag::vignette;
        air.sun_elevation = 22;
        air.sun_azimuth = 150;
    }
    return air;
}

void write_car_lights(Block& block, const Atmosphere& air) {
    for (std::size_t set = 0; set < 4; ++set) {
        const std::size_t at = kCarLights + set * kCarLightSize;
        block.row(at, toward(air.sun_elevation, air.sun_azimuth));
        block.row(at + 0x10, air.ambient);
        block.row(at + 0x20, air.diffuse);
        block.row(at + 0x30, air.specular);
        block.floats(at + 0x50, {180, 1, 0, 0});  // a spot of 180 degrees that never fades
        block.floats(at + 0x6C, {1});
    }
}

/// By day set 1 is the light of the sky and the ground, from low down opposite the sun, and the
/// cars have an ambient light of their own: a car's side away from the sun, which the chase
/// camera sees whenever the car drives toward the sun, keeps its paint's colour.
void write_sky_light(Block& block, const Atmosphere& air) {
    const std::size_t at = kCarLights + kCarLightSize;
    block.row(at, toward(20, air.sun_azimuth + 180));
    block.row(at + 0x10, {});
    block.row(at + 0x20, {0.75f, 0.78f, 0.85f});
    block.row(at + 0x30, {});
    block.row(kCarAmbient, {0.9f, 0.92f, 1.0f});
}

/// Set 1 is the night course's street lamps: warm, fading with distance, lighting a cone below.
void write_lamp_light(Block& block) {
    const std::size_t at = kCarLights + kCarLightSize;
    block.row(at + 0x10, {0.05f, 0.04f, 0.03f});
    block.row(at + 0x20, {1.3f, 1.1f, 0.8f});
    block.row(at + 0x30, {0.6f, 0.55f, 0.45f});
    block.floats(at + 0x40, {0.8f});  // disc radius in reflections
    block.floats(at + 0x4C, {2, 80, 1, 0.02f, 0.002f});
    block.floats(at + 0x70, {1, 0.85f, 0.6f, 1});
}

void write_course_lights(Block& block, const Atmosphere& air) {
    block.row(kCourseLights, toward(air.sun_elevation, air.sun_azimuth));
    block.row(kCourseLights + 0x10, air.ambient * 1.2f);
    block.row(kCourseLights + 0x20, air.diffuse * 0.9f);
    block.row(kCourseLights + 0x30, air.specular);
}

void write_sun(Block& block, const Atmosphere& air, bool night) {
    const Vec3 glare = night ? Vec3{0.6f, 0.65f, 0.8f} : Vec3{1, 0.93f, 0.78f};
    block.row(kSun, glare);
    block.floats(kSun + 0xC, {0.6f, 0.32f, 0.05f, 1.0f, air.sun_elevation, air.sun_azimuth});
    block.word(kSun + 0x24, 1);         // style
    block.floats(kSun + 0x28, {1.0f});  // visibility radius
}

void write_smoke(Block& block) {
    struct Kind {
        Vec3 colour;
        float opacity;
        float gravity;
    };
    // Tarmac, grass, gravel, sand, dirt and the rest.
    const Kind kinds[] = {
        {{0.92f, 0.92f, 0.94f}, 0.75f, 0},    {{0.55f, 0.6f, 0.42f}, 0.3f, 0},
        {{0.62f, 0.6f, 0.56f}, 0.55f, 0.02f}, {{0.86f, 0.78f, 0.58f}, 0.6f, 0.02f},
        {{0.74f, 0.62f, 0.46f}, 0.7f, 0.03f}, {{0.8f, 0.8f, 0.8f}, 0.5f, 0}};
    for (std::size_t k = 0; k < std::size(kinds); ++k) {
        const std::size_t at = kSmokeKinds + k * kSmokeKindSize;
        block.row(at, kinds[k].colour);
        block.floats(at + 12, {kinds[k].opacity, 0.3f, 2.4f, 0.9f, 114, 0.6f});
        block.floats(at + 44, {kinds[k].gravity, 1});
        block.word(at + 64, 1);
    }
    block.floats(kSmokeShadeFloor, {0.42f});
}

void write_reflection(Block& block, const Atmosphere& air) {
    block.floats(kReflection, {1, 1, 1, 0.8f});
    block.byte(kReflection + 0x10, kMixByDestination);
    block.word(kReflection + 0x14, 64);
    block.word(kReflection + 0x18, 128);
    block.word(kReflection + 0x1C, 1);
    block.row(kReflection + 0x30, air.fog_colour);
    block.floats(kReflection + 0x40, {air.fog_start, air.fog_clarity});
    block.floats(kStreaks, {1, 0.95f, 0.85f, air.streak_gain, 0.6f, 0.25f, 0.4f, 5});
}

void write_lamp_styles(Block& block) {
    for (std::size_t style = 0; style < 8; ++style) {
        const std::size_t at = kLampStyles + style * kLampStyleSize;
        const bool cold = style % 2 == 1;
        block.row(at, cold ? Vec3{0.75f, 0.85f, 1} : Vec3{1, 0.82f, 0.55f});
        block.floats(at + 12, {1.2f, 0.12f, 2.5f, 0.45f, 0, 1, 0.01f, 0, 260});
        block.floats(at + 52, {style == 7 ? 1.5f : 0.0f});  // the last style blinks
    }
}

}  // namespace

Bytes environment_block(const CourseSpec& spec) {
    const Atmosphere air = atmosphere_of(spec);
    Block block;
    block.word(kFlags, spec.wet_night ? air.flags : air.flags | flag::car_light1);
    block.floats(kDofFarLimit, {1000});
    block.floats(kBrakeGlowGain, {1});
    block.row(kFog, air.fog_colour);
    block.floats(kFog + 0x10, {air.fog_start, air.fog_clarity});
    // A light shimmer over the road ahead: 300 lenses in a box 16 m wide and 3 m high, 12 m on.
    block.word(kHaze, spec.name == "crestpark" ? 300 : 0);
    block.floats(kHaze + 4, {6, 16, 3, 12, 0.01f, 0.002f});
    write_car_lights(block, air);
    if (spec.wet_night) {
        write_lamp_light(block);
        // The night between two lamps: dim, but enough to make out a car's shape.
        block.row(kCarAmbient, {0.1f, 0.1f, 0.13f});
    } else {
        write_sky_light(block, air);
    }
    write_smoke(block);
    block.floats(kDepthOfField, {10, 35, 4});
    // A faint darkening towards the corners of the frame.
    block.floats(kVignette, {260, 420, 0, 0, 0, 0, 0.05f, 0.04f, 0.06f, 0.55f});
    block.floats(kGrade, {0.5f, 0.5f, 0.5f, 0, 1, 1});
    write_sun(block, air, spec.wet_night);
    block.floats(kCarGlows, {1, 0.95f, 0.85f, 1, 0.125f, 0.6f, 0.5f, 1, 0, 0.002f, 150});
    block.floats(kShadow, {0.08f, 0.08f, 0.12f, 0.5f, air.sun_elevation, air.sun_azimuth, 1});
    block.row(kMirrorFog, air.fog_colour);
    block.floats(kMirrorFog + 0x10, {air.fog_start, air.fog_clarity});
    block.floats(kShadowShades, {1, 1, 1, 1, 1, 1, 1, 1});
    write_course_lights(block, air);
    write_reflection(block, air);
    write_lamp_styles(block);
    block.floats(kWheelBlur, {0.8f, -20});
    block.floats(kPanorama, {4, 0.25f});
    for (std::size_t view = 0; view < 3; ++view) {
        block.word(kBillboardViews + 4 * view, 0xFFFFFFFF);
    }
    return block.bytes();
}

}  // namespace trov::sample
