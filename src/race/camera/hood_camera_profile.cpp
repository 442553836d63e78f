/*
 * Measures a car model once to find where hood and roof cameras can sit, then answers camera
 * queries from the result. The finest meshes become a list of triangles, whose bounds set the
 * range of hood positions. Clipping those triangles gives the body's height ahead of each
 * candidate, the pitch that looks over it, and a height profile along the car in which the roof's
 * front edge is sought. The queries add the player's clamped offsets, and fall back on the
 * vehicle's dimensions when the model gave no profile. The front of the car lies towards negative
 * z, and y points up.
 */
#include "race/camera/hood_camera_profile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "model/scene/scene.h"
#include "model/scene/transform.h"
#include "race/camera/custom_camera.h"
#include "sim/view/vehicle_setup.h"

namespace trov::race {
namespace {

// Marks a height not measured. As minus infinity it loses to any real height in `std::max` and
// fails `std::isfinite`.
constexpr float kNothing = -std::numeric_limits<float>::infinity();
constexpr std::uint32_t kSkippedPrimitive = 0x4012;
constexpr std::uint32_t kNotRoof = 0x04 | 0x20;
constexpr float kEyeAboveBody = 0.4f;
constexpr float kCandidateStep = 0.05f;
constexpr float kBin = 0.02f;
constexpr float kBinTolerance = 0.03f;
constexpr int kSpikeWindow = 7;
constexpr int kFlatRun = 13;
constexpr float kFlatSlope = 0.00728f;
constexpr float kDegree = 0.017453292f;

struct Triangle {
    std::array<Vec3, 3> corners;
    std::uint32_t flags = 0;
};

/// A convex polygon clipped one plane at a time, in a fixed buffer.
struct Polygon {
    // Clipping a convex polygon by a plane adds at most one corner. The longest chain here cuts a
    // triangle with six planes, which makes 9 corners, so the buffer leaves ample room.
    static constexpr int kMost = 48;
    std::array<Vec3, kMost> points{};
    int count = 0;

    explicit Polygon(const Triangle& t) : count(3) {
        std::copy(t.corners.begin(), t.corners.end(), points.begin());
    }

    /// Keeps the side where `side(p)` is at least 0.
    template <typename Side>
    void clip(Side side) {
        // Walks the edges, keeping corners on the wanted side and adding a point where an edge
        // crosses over. An empty polygon stays empty, as the loop does not run and the modulo by
        // zero is not reached.
        std::array<Vec3, kMost> kept{};
        int n = 0;
        for (int i = 0; i < count && n < kMost; ++i) {
            const Vec3 a = points[i];
            const Vec3 b = points[(i + 1) % count];
            const float fa = side(a);
            const float fb = side(b);
            if (fa >= 0) {
                kept[n++] = a;
            }
            if ((fa >= 0) != (fb >= 0) && n < kMost) {
                // The signs differ here, so the divisor cannot be zero: with 1 at the first corner
                // and -3 at the second, the cut lies a quarter of the way along.
                kept[n++] = a + (b - a) * (fa / (fa - fb));
            }
        }
        points = kept;
        count = n;
    }

    void clip_strip(float half_width) {
        clip([=](Vec3 p) { return p.x + half_width; });
        clip([=](Vec3 p) { return half_width - p.x; });
    }
};

bool starts_with(const std::string& name, std::string_view prefix) {
    return name.compare(0, prefix.size(), prefix) == 0;
}

std::vector<Triangle> gather_triangles(const scene::Model& model) {
    std::vector<Triangle> triangles;
    for (const scene::Mesh& mesh : model.meshes) {
        if (mesh.lod != 0 || starts_with(mesh.name, "wheel_") || starts_with(mesh.name, "node")) {
            continue;
        }
        for (const scene::Primitive& primitive : mesh.primitives) {
            if (primitive.flags & kSkippedPrimitive) {
                continue;
            }
            // The sum is made in 64 bits so that a large range does not wrap, and is cut to the
            // indices present. The loop then drops an incomplete last triangle.
            const std::uint64_t end = std::min<std::uint64_t>(
                std::uint64_t{primitive.first} + primitive.count, mesh.indices.size());
            for (std::uint64_t i = primitive.first; i + 3 <= end; i += 3) {
                Triangle t{.flags = primitive.flags};
                bool inside = true;
                for (int c = 0; c < 3; ++c) {
                    const std::uint32_t index = mesh.indices[i + c];
                    if (index >= mesh.vertices.size()) {
                        inside = false;
                        break;
                    }
                    t.corners[c] = scene::transform_point(
                        mesh.transform, scene::to_vec(mesh.vertices[index].position));
                }
                if (!inside) {
                    continue;
                }
                const Vec3 n = cross(t.corners[1] - t.corners[0], t.corners[2] - t.corners[0]);
                // This is the squared length of the cross product, not the area itself. A right
                // triangle with legs of 0.001 comes to 1e-12, the limit at which slivers are
                // dropped because their normals mean little.
                const float area = dot(n, n);
                const bool finite =
                    std::ranges::all_of(t.corners, [](Vec3 p) { return is_finite(p); });
                if (finite && std::isfinite(area) && area > 1e-12f) {
                    triangles.push_back(t);
                }
            }
        }
    }
    return triangles;
}

struct Frame {
    Vec3 lo;
    Vec3 hi;
    float length = 0;
    float width = 0;
    float z_a = 0;  ///< The range the hood candidates may take.
    float z_b = 0;
};

float candidate_z(const Frame& frame, float z0, int i) {
    // A higher index lies further forward: 0 is 0.4 behind `z0`, 8 is `z0` itself and 16 is 0.4
    // ahead. The clamp may give neighbouring candidates the same place.
    return std::clamp(z0 + 0.4f - kCandidateStep * static_cast<float>(i), frame.z_a, frame.z_b);
}

float top_ahead_of(const std::vector<Triangle>& triangles, const Frame& frame, float z) {
    float top = kNothing;
    for (const Triangle& t : triangles) {
        Polygon p(t);
        // Looks at the middle 40 percent of the width, so mirrors and other parts out at the sides
        // do not raise the camera.
        p.clip_strip(0.2f * frame.width);
        // Cuts the triangle at the candidate, so a long panel counts with just the part ahead of
        // it.
        p.clip([=](Vec3 v) { return z - v.z; });
        for (int i = 0; i < p.count; ++i) {
            top = std::max(top, p.points[i].y);
        }
    }
    return top;
}

/// A gap takes the nearest measured height, the smaller index on a tie.
void fill_gaps(std::array<float, HoodCameraProfile::kCandidates>& tops, float fallback) {
    const int n = HoodCameraProfile::kCandidates;
    for (int j = 0; j < n; ++j) {
        if (std::isfinite(tops[j])) {
            continue;
        }
        // The fallback remains only when no candidate has a measured height.
        float value = fallback;
        for (int distance = 1; distance < n; ++distance) {
            if (j - distance >= 0 && std::isfinite(tops[j - distance])) {
                value = tops[j - distance];
                break;
            }
            if (j + distance < n && std::isfinite(tops[j + distance])) {
                value = tops[j + distance];
                break;
            }
        }
        tops[j] = value;
    }
}

float pitch_over_hood(const std::vector<Triangle>& triangles, Vec3 eye) {
    // About 0.90 sideways for each unit ahead, so body parts 2 ahead of the eye count up to 1.8 to
    // either side.
    static const float kWedge = std::tan(27.5f * kDegree) * 16 / 9 * 0.9758f;
    float lowest = kNothing;
    bool found = false;
    for (const Triangle& t : triangles) {
        Polygon p(t);
        // Starting 0.1 ahead of the eye keeps the depth positive; points below or behind the eye
        // would give angles of 90 degrees and more.
        p.clip([=](Vec3 v) { return (eye.z - 0.1f) - v.z; });
        p.clip([=](Vec3 v) { return kWedge * (eye.z - v.z) - v.x; });
        p.clip([=](Vec3 v) { return v.x + kWedge * (eye.z - v.z); });
        for (int i = 0; i < p.count; ++i) {
            // The angle below the horizontal at which the eye sees this corner. The smallest
            // belongs to the part that rises highest in the view; parts above the eye give
            // negative angles and are passed over.
            const float angle = std::atan2(eye.y - p.points[i].y, eye.z - p.points[i].z);
            if (std::isfinite(angle) && angle >= 0 && (!found || angle < lowest)) {
                lowest = angle;
                found = true;
            }
        }
    }
    // Leaves the highest edge of the hood 20 degrees below the middle of the view: 35 gives a
    // pitch of 15, anything under 20 gives 0, and 50 is held at 22.
    return found ? std::clamp(lowest - 20 * kDegree, 0.0f, 22 * kDegree) : 0;
}

/// The body's height along the car in bins of 2 cm, and where each bin reaches it first.
struct HeightProfile {
    std::vector<float> height;
    std::vector<float> front;
};

HeightProfile bin_heights(const std::vector<Triangle>& triangles, const Frame& frame, float z_end) {
    // From a quarter to three quarters of a 4.5 long car this makes 113 bins; there is at least
    // one, so the clamp in `bin_of` keeps a valid range.
    const int n = std::max(static_cast<int>(std::ceil((z_end - frame.z_a) / kBin)), 1);
    HeightProfile bins{std::vector<float>(n, kNothing), std::vector<float>(n, 0)};
    const auto bin_of = [&](float z) {
        return std::clamp(static_cast<int>((z - frame.z_a) / kBin), 0, n - 1);
    };
    for (const Triangle& t : triangles) {
        const Vec3 normal = cross(t.corners[1] - t.corners[0], t.corners[2] - t.corners[0]);
        // Drops faces tilted more than 60 degrees from level, such as sides and steep glass. The
        // absolute value lets faces with either winding count.
        if ((t.flags & 0xFF & kNotRoof) || std::abs(normal.y) < 0.5f * length(normal)) {
            continue;
        }
        Polygon p(t);
        p.clip_strip(0.2f * frame.width);
        p.clip([&](Vec3 v) { return v.z - frame.z_a; });
        p.clip([=](Vec3 v) { return z_end - v.z; });
        if (p.count < 3) {
            continue;
        }
        float lo = p.points[0].z;
        float hi = lo;
        for (int i = 1; i < p.count; ++i) {
            lo = std::min(lo, p.points[i].z);
            hi = std::max(hi, p.points[i].z);
        }
        for (int k = bin_of(lo); k <= bin_of(hi); ++k) {
            const float start = frame.z_a + kBin * static_cast<float>(k);
            // Cut to the bin so that a sloping panel gives each bin its own height rather than the
            // panel's highest.
            Polygon slice = p;
            slice.clip([=](Vec3 v) { return v.z - start; });
            slice.clip([=](Vec3 v) { return (start + kBin) - v.z; });
            for (int i = 0; i < slice.count; ++i) {
                const Vec3 v = slice.points[i];
                // Must run before the height is raised below. From 1.20, a point at 1.26 starts a
                // new front, one at 1.22 may only move it forward, and one at 1.10 leaves it
                // alone. The first point in a bin beats minus infinity and so sets the front.
                if (v.y > bins.height[k] + kBinTolerance) {
                    bins.front[k] = v.z;
                } else if (v.y >= bins.height[k] - kBinTolerance) {
                    bins.front[k] = std::min(bins.front[k], v.z);
                }
                bins.height[k] = std::max(bins.height[k], v.y);
            }
        }
    }
    return bins;
}

/// Antennas and mirrors stand out of their neighbourhood and are flattened to its median.
std::vector<float> remove_spikes(HeightProfile& bins, const Frame& frame) {
    const int n = static_cast<int>(bins.height.size());
    // Medians are read from the untouched heights and written to this copy, so flattening one bin
    // does not sway the next.
    std::vector<float> flattened = bins.height;
    std::vector<float> around;
    for (int k = 0; k < n; ++k) {
        if (bins.height[k] == kNothing) {
            continue;
        }
        around.clear();
        for (int j = std::max(k - kSpikeWindow, 0); j <= std::min(k + kSpikeWindow, n - 1); ++j) {
            if (bins.height[j] != kNothing) {
                around.push_back(bins.height[j]);
            }
        }
        std::ranges::sort(around);
        // The bin itself is in the list, so it is not empty. With 1.30 all around, a spike of 1.45
        // comes down to 1.30, while 1.32 is within the tolerance and stays.
        const float median = around[around.size() / 2];
        if (bins.height[k] > median + kBinTolerance) {
            flattened[k] = median;
            // The measured front belonged to the spike, so the bin's own start takes its place.
            bins.front[k] = frame.z_a + kBin * static_cast<float>(k);
        }
    }
    return flattened;
}

bool flat_run_from(const std::vector<float>& g, int m) {
    const int n = static_cast<int>(g.size());
    // Looks 13 bins, or 26 cm, ahead in index and so towards the rear. The slope allows about 20
    // degrees: 5 bins on, the height may differ by 0.036. Near the end of the profile the run is
    // shorter, and the last bin passes with nothing to compare.
    for (int r = 1; r <= std::min(m + kFlatRun, n - 1) - m; ++r) {
        if (g[m + r] == kNothing ||
            std::abs(g[m + r] - g[m]) > kFlatSlope * static_cast<float>(r)) {
            return false;
        }
    }
    return true;
}

void find_roof(HoodCameraProfile& profile, const std::vector<Triangle>& triangles,
               const Frame& frame) {
    HeightProfile bins = bin_heights(triangles, frame, frame.lo.z + 0.75f * frame.length);
    const std::vector<float> g = remove_spikes(bins, frame);
    const int n = static_cast<int>(g.size());
    const auto bin_at = [&](float share) {
        return std::clamp(static_cast<int>((frame.lo.z + share * frame.length - frame.z_a) / kBin),
                          0, n - 1);
    };
    const int lo = bin_at(0.3f);
    const int hi = bin_at(0.65f);
    int peak = -1;
    for (int k = lo; k <= hi; ++k) {
        // The strict comparison keeps the foremost of equally high bins.
        if (g[k] != kNothing && (peak < 0 || g[k] > g[peak])) {
            peak = k;
        }
    }
    if (peak < 0) {
        return;
    }
    int d = peak;
    if (peak == 0) {
        d = 0;
    } else {
        for (int m = 0; m < peak; ++m) {
            // Searching from the front, the first bin within 25 cm of the peak that begins a flat
            // run is the roof's front edge; a windscreen is too steep to pass. When none passes,
            // the peak itself serves.
            if (g[m] != kNothing && g[m] >= g[peak] - 0.25f && flat_run_from(g, m)) {
                d = m;
                break;
            }
        }
    }
    // Sits 10 cm above the roof and 5 cm behind its front edge, since z grows towards the rear.
    profile.roof = {0, g[d] + 0.1f, bins.front[d] + 0.05f};
    profile.has_roof = true;
}

float finite_or_zero(float value) {
    return std::isfinite(value) ? value : 0;
}

bool usable(float value) {
    return std::isfinite(value) && value > 0;
}

/// The candidate for a camera's z offset: steps of 5 cm from -0.4 to 0.4.
int candidate_of(const CustomCamera& camera) {
    // A NaN has to become zero here, because it would pass through the clamp and make the cast to
    // int undefined.
    const float oz = finite_or_zero(camera.z);
    if (oz < -0.4f) {
        return 0;
    }
    // An offset of 0 gives index 8, the middle candidate, and 0.1 gives 10, which is 0.1 further
    // forward.
    const float step = (std::clamp(oz, -0.4f, 0.4f) + 0.4f) / kCandidateStep;
    return std::clamp(static_cast<int>(std::round(step)), 0, HoodCameraProfile::kCandidates - 1);
}

}  // namespace

HoodCameraProfile make_hood_camera_profile(const scene::Model& model, float wheelbase) {
    HoodCameraProfile profile;
    const std::vector<Triangle> triangles = gather_triangles(model);
    if (triangles.empty()) {
        return profile;
    }
    Frame frame{.lo = triangles[0].corners[0], .hi = triangles[0].corners[0]};
    for (const Triangle& t : triangles) {
        for (const Vec3 p : t.corners) {
            frame.lo = min_each(frame.lo, p);
            frame.hi = max_each(frame.hi, p);
        }
    }
    frame.length = frame.hi.z - frame.lo.z;
    frame.width = frame.hi.x - frame.lo.x;
    // A flat or empty box would make the bins and the strip meaningless, so the profile is
    // returned without being marked valid.
    if (!usable(frame.length) || !usable(frame.width)) {
        return profile;
    }
    if (!usable(wheelbase)) {
        wheelbase = std::clamp(0.6f * frame.length, 0.5f, 4.0f);
    }
    frame.z_a = frame.lo.z + 0.25f * frame.length;
    frame.z_b = frame.lo.z + 0.55f * frame.length;
    // With a front at -2.25, a length of 4.5 and a wheelbase of 2.7, the range is -1.125 to 0.225
    // and the middle candidate lies at -0.81.
    const float z0 = std::clamp(-0.3f * wheelbase, frame.z_a, frame.z_b);

    for (int i = 0; i < HoodCameraProfile::kCandidates; ++i) {
        profile.tops[i] = top_ahead_of(triangles, frame, candidate_z(frame, z0, i));
    }
    // Has to come before the eyes are placed, or a candidate with nothing ahead of it would put
    // its eye at minus infinity.
    fill_gaps(profile.tops, frame.hi.y);
    for (int i = 0; i < HoodCameraProfile::kCandidates; ++i) {
        profile.eyes[i] = {0, profile.tops[i] + kEyeAboveBody, candidate_z(frame, z0, i)};
        profile.pitches[i] = pitch_over_hood(triangles, profile.eyes[i]);
    }
    find_roof(profile, triangles, frame);
    profile.bounds_min = frame.lo;
    profile.bounds_max = frame.hi;
    profile.valid = true;
    return profile;
}

Vec3 hood_camera_eye(const HoodCameraProfile& profile, const sim::VehicleSetup& setup,
                     const CustomCamera& camera) {
    const float ox = std::clamp(finite_or_zero(camera.x), -kHoodLateral, kHoodLateral);
    const float oy = std::clamp(finite_or_zero(camera.y), kHoodHeightMin, kHoodHeightMax);
    if (profile.valid) {
        const Vec3 eye = profile.eyes[candidate_of(camera)];
        // The z offset is not added again, as it already chose the candidate.
        return {ox + eye.x, oy + eye.y, eye.z};
    }
    const float oz = finite_or_zero(camera.z);
    const float length = usable(setup.length) ? std::clamp(setup.length, 1.0f, 12.0f) : 4.5f;
    // The length is at least 1 here, so the upper bound cannot fall below 0.5, which `std::clamp`
    // requires.
    const float wheelbase =
        usable(setup.wheelbase) ? std::clamp(setup.wheelbase, 0.5f, length) : 0.6f * length;
    // Without a model the front is taken to lie 0.55 of the length ahead of the origin; a length
    // of 4.5 gives a range from -1.35 to 0.
    const float z_a = -0.55f * length + 0.25f * length;
    const float z_b = -0.55f * length + 0.55f * length;
    const float z0 = std::clamp(-0.3f * wheelbase, z_a, z_b);
    const float z = std::clamp(z0 - oz, z_a, z_b);
    const float h = usable(setup.height) ? 0.55f * std::clamp(setup.height, 0.3f, 4.0f) : 0.7425f;
    // A height of 1.35 gives 0.7425 for the hood, and the eye 0.4 above it at 1.1425.
    const float base = std::min(std::max(h, 0.3f), 1.2f) + 0.4f;
    return {ox, oy + base, z};
}

float hood_camera_pitch(const HoodCameraProfile& profile, const CustomCamera& camera) {
    // Uses the same candidate as `hood_camera_eye`, so the pitch fits that eye; the x and y
    // offsets do not change it.
    return profile.valid ? profile.pitches[candidate_of(camera)] : 0;
}

Vec3 roof_camera_eye(const HoodCameraProfile& profile, const sim::VehicleSetup& setup,
                     const CustomCamera& camera) {
    const Vec3 offset = {std::clamp(finite_or_zero(camera.x), -kRoofLateral, kRoofLateral),
                         std::clamp(finite_or_zero(camera.y), kRoofHeightMin, kRoofHeightMax),
                         std::clamp(finite_or_zero(camera.z), -kRoofForward, kRoofForward)};
    if (profile.valid && profile.has_roof) {
        // The z offset is added as it stands, so a positive one moves this eye to the rear, while
        // on the hood it moves the eye forward.
        return profile.roof + offset;
    }
    const float height = usable(setup.height) ? std::clamp(setup.height, 0.3f, 4.0f) : 1.35f;
    const float pivot = usable(setup.pivot_height) ? std::min(setup.pivot_height, 1.0f) : 0.13f;
    float z = -0.175f;
    if (usable(setup.length)) {
        // A length of 4.5 gives -0.175, the same as the default for an unknown length.
        z = setup.length < 1 ? 0 : 0.05f - 0.05f * std::min(setup.length, 12.0f);
    }
    return Vec3{0, height - pivot + 0.1f, z} + offset;
}

}  // namespace trov::race
