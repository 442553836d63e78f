/*
 * Works out where and when each sub-frame of a blurred picture is taken. `photo_shutter` gives an
 * interval, `photo_sample` picks a time, pixel offset and lens point in it, `photo_view` or
 * `photo_view_between` moves the camera to a given moment, and `photo_lens` shifts it across the
 * aperture. `PhotoHistory` holds the car states that can be read at such times. The sampling is
 * deterministic, so the same index and count give the same sample.
 */
#include <algorithm>
#include <bit>
#include <cmath>

#include "core/maths/numeric.h"
#include "race/camera/photo_camera.h"
#include "race/clock/interpolate.h"

// The shutter's samples, the camera's motion within the shutter, the lens and the car history.
namespace trov::race {
namespace {

constexpr float kHalfDiagonalMm = 21.633f;
constexpr float kCutDistance = 15;
constexpr float kCutAngle = 0.5f;

// Mirrors the digits of `i` behind the point, which spreads successive indices evenly over 0 to 1.
// In base 2, 6 is 110 and becomes 0.011, or 0.375; index 0 gives 0.
double radical_inverse(std::uint32_t i, std::uint32_t base) {
    double result = 0;
    double scale = 1.0 / base;
    for (; i > 0; i /= base) {
        result += static_cast<double>(i % base) * scale;
        scale /= base;
    }
    return result;
}

std::uint32_t hash24(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    // 24 bits fit a float exactly, so dividing by 2^24 stays below 1.
    return ((x >> 8) ^ (x >> 24)) & 0xFFFFFFu;
}

Vec3 row3(const render::Mat4& m, int r) {
    return render::xyz(m.row(r));
}

/// The rotation about a unit axis with the given cosine and sine.
render::Mat4 rotation_about(Vec3 k, float c, float s) {
    const float t = 1 - c;
    const Vec3 x{c + k.x * k.x * t, k.y * k.x * t + k.z * s, k.z * k.x * t - k.y * s};
    const Vec3 y{k.x * k.y * t - k.z * s, c + k.y * k.y * t, k.z * k.y * t + k.x * s};
    const Vec3 z{k.x * k.z * t + k.y * s, k.y * k.z * t - k.x * s, c + k.z * k.z * t};
    return render::from_columns(x, y, z);
}

}  // namespace

// The opening is held between `earliest` and `close`: close 0, exposure 2 and earliest -1.5 open
// at -1.5. A negative exposure gives an instant at `close`.
PhotoShutter photo_shutter(float close, float exposure, float earliest) {
    float open = close - std::max(exposure, 0.0f);
    open = std::min(std::max(open, earliest), close);
    return {open, close};
}

// For n = 8, index 1 (001) becomes 4 (100) and 3 becomes 6. This is the time slot `photo_sample`
// gives that index, and as reversing twice restores the number, it also maps a slot back to its
// sample. Other counts and out-of-range indices come back unchanged.
int photo_sample_in_time(int i, int n) {
    if (n <= 1 || !std::has_single_bit(static_cast<unsigned>(n)) || i < 0 || i >= n) {
        return i;
    }
    const int bits = std::countr_zero(static_cast<unsigned>(n));
    int reversed = 0;
    for (int b = 0; b < bits; ++b) {
        reversed |= ((i >> b) & 1) << (bits - 1 - b);
    }
    return reversed;
}

PhotoSample photo_sample(int i, int n, PhotoShutter shutter) {
    const int count = std::max(n, 1);
    const auto index = static_cast<std::uint32_t>(std::clamp(i, 0, count - 1));
    const float e = static_cast<float>(radical_inverse(index, 2));
    const float h = static_cast<float>(hash24(index)) / 16777216.0f;
    PhotoSample sample;
    // The shutter is cut into `count` equal slots; the radical inverse chooses the slot and the
    // hash a place inside it. With a power of two each sample gets a slot of its own.
    sample.time = shutter.open + (shutter.close - shutter.open) *
                                     (h + std::floor(e * static_cast<float>(count))) /
                                     static_cast<float>(count);
    // Starting at 1 skips index 0, whose radical inverse is 0 in every base. Different prime bases
    // keep the pixel and lens coordinates from moving in step.
    const std::uint32_t j = index + 1;
    sample.jitter_x = static_cast<float>(radical_inverse(j, 3)) - 0.5f;
    sample.jitter_y = static_cast<float>(radical_inverse(j, 5)) - 0.5f;
    const float a = 2 * static_cast<float>(radical_inverse(j, 7)) - 1;
    const float b = 2 * static_cast<float>(radical_inverse(j, 11)) - 1;
    // The centre has no angle, and 0 / 0 below would give NaN.
    if (a == 0 && b == 0) {
        return sample;
    }
    // Maps the square to the disc by concentric rings: the larger of the two coordinates is the
    // signed radius, and their ratio the angle. So a = 0.5, b = 0 lands on (0.5, 0), and equal
    // areas stay equal.
    float r = b;
    float phi = kPi / 2 - (kPi / 4) * (a / b);
    if (std::abs(a) > std::abs(b)) {
        r = a;
        phi = (kPi / 4) * (b / a);
    }
    sample.lens_u = r * std::cos(phi);
    sample.lens_v = r * std::sin(phi);
    return sample;
}

PhotoView photo_view(PhotoMode mode, Vec3 eye, const render::Mat4& view, const render::Mat4& ref,
                     const render::Mat4& now) {
    if (mode == PhotoMode::fixed_to_car) {
        // The eye rides with the car from its pose at the frame to its pose now, and the view
        // undoes the same motion, so the car stands still in the picture.
        return {(now * render::inverse(ref)).transform_point(eye),
                view * ref * render::inverse(now)};
    }
    if (mode != PhotoMode::panning) {
        return {eye, view};
    }
    // Panning keeps the eye in place and turns the view so that the car's origin stays at the same
    // point of the picture while the background streaks.
    const Vec3 d1 = normalize(ref.column(3) - eye);
    const Vec3 d2 = normalize(now.column(3) - eye);
    const Vec3 axis = cross(d1, d2);
    const float s = length(axis);
    // The directions are parallel, so there is no axis to turn about and dividing by s would fail.
    if (s < 1e-7f) {
        return {eye, view};
    }
    // Turning by minus the angle from d1 to d2 carries d2 back onto d1.
    const render::Mat4 turn = rotation_about(axis / s, dot(d1, d2), -s);
    return {eye, view * render::translate(eye) * turn * render::translate(-eye)};
}

PhotoView photo_view_between(Vec3 eye_a, const render::Mat4& view_a, Vec3 eye_b,
                             const render::Mat4& view_b, float t) {
    const Vec3 eye = eye_a * (1 - t) + eye_b * t;
    const Vec3 forward = -(row3(view_a, 2) * (1 - t) + row3(view_b, 2) * t);
    const Vec3 up = row3(view_a, 1) * (1 - t) + row3(view_b, 1) * t;
    // Nearly opposite directions cancel out halfway and leave nothing to look along, so the second
    // camera is used whole.
    if (length(forward) < 1e-4f || length(up) < 1e-4f) {
        return {eye_b, view_b};
    }
    return {eye, render::look_at(eye, eye + normalize(forward), normalize(up))};
}

bool photo_camera_cut(Vec3 eye_a, const render::Mat4& view_a, Vec3 eye_b,
                      const render::Mat4& view_b) {
    if (length(eye_a - eye_b) > kCutDistance) {
        return true;
    }
    // Rounding can push the dot product of equal directions past 1, where `acos` gives NaN. Only
    // the backward axes are compared, so roll alone is no cut.
    const float c = std::clamp(dot(row3(view_a, 2), row3(view_b, 2)), -1.0f, 1.0f);
    return std::acos(c) > kCutAngle;
}

// The picture's half diagonal is fixed, so its half height follows from the aspect, and `fov` is
// the vertical angle. An aspect of 1.5 gives a half height of 12 mm, and a fov of 0.8 then a focal
// length of about 28.4 mm.
float photo_focal_mm(float fov, float aspect) {
    const float half = fov < 0.001f ? 0.0005f : std::min(fov, 3.0f) / 2;
    return kHalfDiagonalMm / (std::sqrt(1 + aspect * aspect) * std::tan(half));
}

// In metres: 50 mm at f/2 has an opening 25 mm wide, so the radius is 0.0125.
float photo_aperture_radius(float focal_mm, float f_number) {
    return focal_mm / std::max(f_number, 0.5f) * 0.5f / 1000;
}

float replay_dof_aperture_radius(float focal_mm, float f_number, float scale) {
    // The factors 0.5 and 2 cancel, which leaves `photo_aperture_radius` times scale / 1.6664.
    return ((focal_mm * 0.001f / 1.6664f) * 0.5f * scale * 2) / std::max(f_number, 0.5f) * 0.5f;
}

PhotoLens photo_lens(Vec3 eye, const render::Mat4& view, float u, float v, float focus) {
    PhotoLens lens;
    lens.eye = eye + row3(view, 0) * u + row3(view, 1) * v;
    lens.view = render::translate({-u, -v, 0}) * view;
    const float distance = std::max(focus, 0.05f);
    // A point at the focus distance has view z = -distance, so this term adds u back after the
    // shift took it away. Nearer and farther points keep an offset and blur.
    lens.skew.m[8] = -u / distance;
    lens.skew.m[9] = -v / distance;
    return lens;
}

void PhotoHistory::push(std::uint32_t tick, std::vector<sim::VehicleState> states) {
    push_reusing(tick, states);
}

void PhotoHistory::push_reusing(std::uint32_t tick, std::vector<sim::VehicleState>& states) {
    if (count_ > 0) {
        const Entry& newest = entry(count_ - 1);
        // Entries must be consecutive ticks with equal car counts, because `at` interpolates
        // between neighbours and checks only the newest entry's size. A gap, a repeated tick or a
        // changed field therefore starts the history afresh.
        if (tick != newest.tick + 1 || states.size() != newest.states.size()) {
            count_ = 0;
        }
    }
    if (count_ == kEntries) {
        first_ = (first_ + 1) % kEntries;
        --count_;
    }
    Entry& slot = entries_[(first_ + count_) % kEntries];
    slot.tick = tick;
    // The caller gets the slot's old vector, stale states included, and must refill it before the
    // next push.
    slot.states.swap(states);
    ++count_;
}

void PhotoHistory::make_room(std::size_t cars) {
    for (Entry& slot : entries_) {
        slot.states.reserve(cars);
    }
}

std::optional<sim::VehicleState> PhotoHistory::at(std::size_t car, float time) const {
    if (count_ == 0 || car >= entry(count_ - 1).states.size()) {
        return std::nullopt;
    }
    if (count_ == 1) {
        return entry(0).states[car];
    }
    const float last = static_cast<float>(count_ - 1);
    const float x = std::clamp(time + last, 0.0f, last);
    // Stopping at count - 2 keeps k + 1 valid at time 0, where the fraction becomes 1. With 12
    // entries, time -2.25 gives x = 8.75, a blend of entries 8 and 9 at 0.75.
    const std::size_t k = std::min(static_cast<std::size_t>(std::floor(x)), count_ - 2);
    return interpolate(entry(k).states[car], entry(k + 1).states[car], x - static_cast<float>(k));
}

}  // namespace trov::race
