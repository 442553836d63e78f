#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace trov::race_screen {

class CameraEdit;

/// One row of the editor's panel: what it shows and what it changes.
struct CameraRow {
    enum class Kind : std::int32_t { choice, slider, button };

    Kind kind = Kind::choice;
    std::string label;
    std::string value;
    float position = 0;  ///< A slider's value within its range, 0 to 1.
    bool enabled = true;
    bool rocks = false;  ///< Selecting it rocks the preview car.
    std::function<void(int)> step;
    std::function<void(float)> set;
    std::function<void()> activate;
};

/// The panel's rows, built afresh from the edited camera after every change, and the selected
/// row. The camera page edits the anchor, the seat, the angles, the lens, the car and the HUD;
/// the mirror page the mirror. The rows' callbacks change the `CameraEdit` they were built from,
/// which must outlive them. Owned by the camera editor; main thread only.
class CameraRows {
public:
    /// The rows of a page for the camera as it is now; the selection stays within them.
    void build(CameraEdit& edit, bool mirror_page);

    const std::vector<CameraRow>& rows() const { return rows_; }
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const CameraRow& operator[](std::int32_t index) const {
        return rows_[static_cast<std::size_t>(index)];
    }
    /// Whether `index` names a row.
    bool has(std::int32_t index) const;

    std::int32_t selected() const { return selected_; }
    void select(std::int32_t index) { selected_ = index; }

private:
    void build_camera_rows(CameraEdit& edit);
    void build_mirror_rows(CameraEdit& edit);

    std::vector<CameraRow> rows_;
    std::int32_t selected_ = 0;
};

}  // namespace trov::race_screen
