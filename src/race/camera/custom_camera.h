#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/maths/vec.h"

namespace trov {
struct IniDocument;
}

// A race camera that the player defines: where it sits on the car or on the trailing follow
// frame, where it looks, its lens, and what is shown with it. Plain values, stored as sections of
// the configuration file and of the camera export file.
namespace trov::race {

// Per-mount limits of the eye position, in metres.
inline constexpr float kHoodLateral = 0.4f;
inline constexpr float kHoodHeightMin = -0.1f;
inline constexpr float kHoodHeightMax = 0.35f;
inline constexpr float kHoodForward = 0.4f;
inline constexpr float kSeatLateral = 0.3f;
inline constexpr float kSeatHeightMin = -0.15f;
inline constexpr float kSeatHeightMax = 0.35f;
inline constexpr float kSeatForward = 0.4f;
inline constexpr float kRoofLateral = 0.4f;
inline constexpr float kRoofHeightMin = 0.0f;
inline constexpr float kRoofHeightMax = 0.5f;
inline constexpr float kRoofForward = 0.6f;

inline constexpr std::size_t kMaxCustomCameras = 32;
inline constexpr std::size_t kMaxCameraNameBytes = 40;

struct CustomCamera {
    enum class Mount : std::uint8_t { body, follow, hood, incar, roof };

    std::int32_t id = 0;
    std::string name;
    bool enabled = true;
    Mount mount = Mount::follow;
    float x = 0;  ///< Metres in the frame: x right, y up, z backwards.
    float y = 0.7f;
    float z = 6;
    float yaw = 0;        ///< Degrees, (-180, 180].
    float pitch = 0;      ///< Degrees, [-89, 89].
    float roll = 0;       ///< Degrees, [-90, 90].
    float body_roll = 1;  ///< The share of the car's roll that the horizon follows.
    float fov = 47.9f;    ///< Vertical, degrees.
    bool car_hidden = false;
    bool hud_incar = false;
    bool mirror = false;
    float mirror_x = 0.5f;  ///< Screen fractions.
    float mirror_y = 0.116071425f;
    float mirror_size = 1;

    /// Brings every field into its limits.
    void clamp();
    /// The camera's forward and up in its frame.
    void axes(Vec3& forward, Vec3& up) const;

    bool operator==(const CustomCamera&) const = default;
};

std::string_view mount_name(CustomCamera::Mount mount);

std::vector<CustomCamera> load_custom_cameras(const IniDocument& document);
/// Replaces the document's camera sections with the list.
void save_custom_cameras(IniDocument& document, const std::vector<CustomCamera>& cameras);
const CustomCamera* find_custom_camera(const std::vector<CustomCamera>& cameras, int id);
/// One above the largest id, at least 1; the smallest free id once the largest int is taken.
int new_custom_camera_id(const std::vector<CustomCamera>& cameras);
std::string new_custom_camera_name(const std::vector<CustomCamera>& cameras);

std::string export_custom_cameras(const std::vector<CustomCamera>& cameras);
std::vector<CustomCamera> import_custom_cameras(std::string_view text);
/// Appends copies under new ids and unique names; returns how many were added.
int add_custom_cameras(std::vector<CustomCamera>& list, const std::vector<CustomCamera>& imported);
std::string camera_file_name(std::string_view name);

// Editing moves of the camera editor; angles in radians.
void orbit_camera(CustomCamera& camera, const Vec3& pivot, float dyaw, float dpitch);
void look_camera(CustomCamera& camera, float dyaw, float dpitch);
void pan_camera(CustomCamera& camera, float right, float up, float forward);

}  // namespace trov::race
