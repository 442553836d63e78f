#pragma once

#include <string>
#include <vector>

#include "race/camera/custom_camera.h"
#include "screens/settings/page.h"

namespace trov::settings {

/// "1 camera", "2 cameras".
std::string camera_count(std::size_t count);
/// A duplicate's name: the name and " copy", cut before a character that would pass 40 bytes.
std::string copy_name(std::string_view name);

/// The Cameras tab: the views the camera button cycles, the in-car shake, and the player's own
/// cameras with a page for each and camera files to import and export. Every change reads the
/// cameras from the configuration, edits them and writes them all back.
class CamerasPage final : public Page {
public:
    /// `editor_request` opens the camera editor once a disc is open: "new", or a camera's id.
    explicit CamerasPage(std::string editor_request = {});

    void build(App& app, Tools& tools) override;
    void before_build(App& app, Tools& tools) override;
    void tab_switched() override;
    bool back(Tools& tools) override;
    std::string back_label() const override;

    void build_cameras(App& app, Tools& tools, const std::vector<race::CustomCamera>& cameras);
    void build_camera_page(App& app, Tools& tools, const std::vector<race::CustomCamera>& cameras,
                           std::size_t index);
    /// Opens the window that reads (`import`) or writes a camera file.
    void open_camera_file(App& app, bool import, std::vector<race::CustomCamera> cameras,
                          const std::string& suggested_name);
    int camera_page() const { return camera_page_; }
    bool file_dialog() const { return file_dialog_; }

private:
    void identity_rows(App& app, Tools& tools, const std::vector<race::CustomCamera>& cameras,
                       std::size_t index);
    static void order_rows(App& app, RowList& rows, const std::vector<race::CustomCamera>& cameras,
                           std::size_t index);
    void copy_rows(App& app, Tools& tools, const std::vector<race::CustomCamera>& cameras,
                   std::size_t index);
    void open_page(Tools& tools, int id);
    /// A new camera, placed in the camera editor; saved, its page shows.
    void create_camera(App& app, const std::vector<race::CustomCamera>& cameras);
    void take_editor_request(App& app, Tools& tools);
    void take_file_answer(App& app, Tools& tools, const std::string& path);
    void import_cameras(App& app, Tools& tools, const std::string& path, const std::string& name);
    void export_cameras(Tools& tools, const std::string& path, const std::string& name);

    int camera_page_ = 0;    ///< the camera whose page shows; 0 for the list
    int camera_return_ = 0;  ///< the camera to select when the list shows again
    bool page_focus_ = false;
    bool file_dialog_ = false;
    bool file_import_ = false;
    std::vector<race::CustomCamera> export_cameras_;
    int new_camera_ = 0;  ///< the camera the editor is making; 0 when none
    std::string editor_request_;
};

}  // namespace trov::settings
