/*
 * Shows a list of names and builds the chosen one as a 3D model through the loader passed in. The
 * screen has two states: in the list, directions move the selection; in view mode they turn the
 * camera and the model gets the full width. A selection becomes a model by resting on it, by Cross
 * or by a click, and these paths meet in load(), which replaces the model, its error text and the
 * camera framing. Rendering works from what was loaded last, so the selected row and the shown one
 * can differ for a while. The view itself is made on the first render that has a GPU.
 */
#include "screens/viewers/model_viewer.h"

#include <SDL3/SDL_events.h>

#include <algorithm>
#include <exception>

#include "app/app.h"
#include "app/ui/ui.h"
#include "core/log/log.h"
#include "core/process/environment.h"
#include "core/text/strings.h"
#include "input/input_manager.h"
#include "render/gpu/device/gpu_context.h"
#include "render/orbit_camera.h"
#include "render/view3d.h"
#include "screens/viewers/viewed_model.h"
#include "screens/viewers/viewer_export.h"
#include "screens/viewers/viewer_settings.h"

namespace trov {
namespace {

constexpr UiRect kCanvas{0, 0, 640, 360};
constexpr UiRect kViewBesideList{202, 22, 434, 318};
constexpr UiRect kWideView{0, 20, 640, 324};
constexpr UiRect kListRows{0, 24, 196, 318};
// 26 rows of 12 take 312 of the 318 units in kListRows.
constexpr int kVisibleRows = 26;
constexpr float kRowHeight = 12;

/// Scrolling through the list does not build every model on the way.
constexpr double kDwellBeforeLoad = 0.25;
constexpr double kStatusSeconds = 6;

// Gives a place only for presses, releases and the wheel. Other events, motion among them, return
// nothing, which on_event() treats as meant for the camera.
std::optional<Vec2> point_of(const SDL_Event& event) {
    switch (event.type) {
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
    case SDL_EVENT_MOUSE_BUTTON_UP:
        return Vec2{event.button.x, event.button.y};
    case SDL_EVENT_MOUSE_WHEEL:
        return Vec2{event.wheel.mouse_x, event.wheel.mouse_y};
    case SDL_EVENT_FINGER_DOWN:
        return Vec2{event.tfinger.x, event.tfinger.y};
    default:
        return std::nullopt;
    }
}

// Works on a copy of the pad, so that browsing the list does not also turn the camera. The other
// buttons stay, which keeps zooming available beside the list.
PadState without_directions(PadState pad) {
    for (const PadButton button :
         {PadButton::Up, PadButton::Down, PadButton::Left, PadButton::Right}) {
        pad.buttons &= static_cast<std::uint16_t>(~pad_bit(button));
    }
    pad.set_axis(PadAxis::LX, 0);
    pad.set_axis(PadAxis::LY, 0);
    return pad;
}

/// Each primitive's own culling, then none, back and front.
void next_cull_mode(render::DrawOptions& options) {
    // With the override off, the step is 0, none. From front the step is one past the last mode,
    // so the override goes off and the material's own culling returns.
    const int step = options.cull_override ? static_cast<int>(options.cull_mode) + 1 : 0;
    options.cull_override = step <= static_cast<int>(render::CullMode::front);
    options.cull_mode = static_cast<render::CullMode>(options.cull_override ? step : 0);
}

std::string switches_text(const render::DrawOptions& options, int max_lod) {
    // Both arrays are indexed by the enum values, so their order must follow DebugMode and
    // CullMode.
    constexpr const char* kWire[] = {"solid", "solid+wire", "wire"};
    constexpr const char* kCull[] = {"none", "back", "front"};
    const std::string lod = options.lod < 0 ? "all" : strprintf("%d/%d", options.lod, max_lod);
    return strprintf(
        "LOD %s  %s  cull %s", lod.c_str(), kWire[static_cast<int>(options.debug_mode)],
        options.cull_override ? kCull[static_cast<int>(options.cull_mode)] : "material");
}

class ModelViewerScreen final : public Screen {
public:
    ModelViewerScreen(std::string title, std::vector<std::string> names, ModelLoader loader,
                      ModelExport export_to)
        : title_(std::move(title)),
          names_(std::move(names)),
          loader_(std::move(loader)),
          export_to_(std::move(export_to)),
          settings_(ViewerSettings::parse(env("TROV_VIEWER").value_or(""), names_)) {
        camera_.auto_spin = settings_.spin;
        // Without a folder of its own, an export goes to one named after the title.
        if (export_to_.folder.empty()) {
            export_to_.folder = viewer_file_name(title_);
        }
    }

    void update(App& app, double dt) override {
        const MenuInput& input = app.menu_input;
        PadState pad = app.input->menu_pad();
        // In view mode Triangle is handled by update_view_mode(), so it goes back to the list and
        // does not close the screen.
        if (settings_.view_mode) {
            update_view_mode(input);
        } else {
            pad = without_directions(pad);
            update_list(app);
            if (input.was_pressed(PadButton::Triangle)) {
                app.pop();
                // Nothing more is done for a screen that has just been popped.
                return;
            }
        }
        dwell_ += dt;
        // Runs on each frame once the wait is over, but load_selected() does nothing while the
        // selected row is the loaded one.
        if (dwell_ > kDwellBeforeLoad) {
            load_selected(app);
        }
        // Comes after loading, so the LOD step is measured against the model now shown.
        update_switches(input);
        update_export(app, input);
        status_time_ = std::max(0.0, status_time_ - dt);
        camera_.update(pad, dt);
    }

    void on_event(App& app, const SDL_Event& event) override {
        const std::optional<Vec2> point = point_of(event);
        const bool mouse_press = event.type == SDL_EVENT_MOUSE_BUTTON_DOWN;
        const bool press = mouse_press || event.type == SDL_EVENT_FINGER_DOWN;
        if (press && !settings_.view_mode && kListRows.contains(point->x, point->y)) {
            // SDL can also report a touch as a mouse press with this id. Counting both would make
            // one tap two clicks: the first loads the row, the second finds it loaded and enters
            // view mode.
            if (!mouse_press || event.button.which != SDL_TOUCH_MOUSEID) {
                // Uses the scroll position of the last drawn list: y = 60 is (60 - 24) / 12 = 3
                // rows below list_top_.
                click_row(app, list_top_ + static_cast<int>((point->y - kListRows.y) / kRowHeight));
            }
        } else if (!point || event.type == SDL_EVENT_MOUSE_BUTTON_UP ||
                   view_rect().contains(point->x, point->y)) {
            // A release counts anywhere, or a drag that ends outside the view would never end.
            camera_.handle_event(event);
        }
    }

    void render(App& app, Ui& ui) override {
        if (app.gpu && !view_) {
            view_ = std::make_unique<render::View3D>(*app.gpu);
        }
        // Only the model on the whole canvas, without header, list, messages or grid.
        if (settings_.clean) {
            draw_model(ui, kCanvas, false);
            return;
        }
        // Before the first load loaded_ is -1, so the first name is shown.
        ui.header("3D VIEWER: " + title_, names_.empty() ? "" : names_[std::max(loaded_, 0)]);
        const UiRect area = view_rect();
        if (!draw_model(ui, area, settings_.grid)) {
            draw_placeholder(ui, area);
        }
        // Drawn after the model, so that the text lies on top of it.
        draw_messages(ui, area);
        if (!settings_.view_mode) {
            draw_list(ui);
        }
        draw_counts(app, ui, area);
        ui.footer(settings_.view_mode
                      ? "Stick: orbit {L1}/{R1}: zoom {Cross}: spin {Square}: wire {Select}: LOD "
                        "{Start}: cull {R2}: export {Triangle}: back"
                      : "{Up/Down}: select  {Cross}: view  {Square}: wireframe  {L1}/{R1}: zoom  "
                        "{R2}: export  {Triangle}: back");
    }

private:
    int row_count() const { return static_cast<int>(names_.size()); }
    UiRect view_rect() const { return settings_.view_mode ? kWideView : kViewBesideList; }

    void update_view_mode(const MenuInput& input) {
        if (input.was_pressed(PadButton::Triangle) || input.was_pressed(PadButton::Circle)) {
            settings_.view_mode = false;
        } else if (input.was_pressed(PadButton::Cross)) {
            camera_.auto_spin = !camera_.auto_spin;
        }
    }

    void update_list(App& app) {
        if (names_.empty()) {
            return;
        }
        const int row =
            std::clamp(settings_.selected + app.menu_input.vertical(), 0, row_count() - 1);
        // Only a real change restarts the wait; pressing Up on the first row does not.
        if (row != settings_.selected) {
            settings_.selected = row;
            dwell_ = 0;
        }
        if (app.menu_input.was_pressed(PadButton::Cross)) {
            // Loads at once instead of waiting out the dwell, so that view mode opens on the
            // selected row.
            load_selected(app);
            settings_.view_mode = true;
        }
    }

    void update_switches(const MenuInput& input) {
        render::DrawOptions& options = settings_.options;
        if (input.was_pressed(PadButton::Square)) {
            // Goes round the three wire modes: 0, 1, 2 and back to 0.
            options.debug_mode =
                static_cast<render::DebugMode>((static_cast<int>(options.debug_mode) + 1) % 3);
        }
        if (input.was_pressed(PadButton::Select)) {
            // After the model's last level comes the setting that shows every level together.
            options.lod = options.lod >= model_.max_lod() ? render::kEveryLod : options.lod + 1;
        }
        if (input.was_pressed(PadButton::Start)) {
            next_cull_mode(options);
        }
        if (input.was_pressed(PadButton::L3)) {
            // The grid is left out of the clean view whatever this says.
            settings_.grid = !settings_.grid;
        }
    }

    void update_export(App& app, const MenuInput& input) {
        const bool pressed = input.was_pressed(PadButton::R2) && !names_.empty();
        // A scripted export waits for the first model to load.
        const bool pending = settings_.export_pending && !names_.empty() && loaded_ >= 0;
        if (pressed || pending) {
            // Cleared before the export runs, so that a scripted export is tried once even if it
            // fails.
            settings_.export_pending = false;
            // Exports what is on screen. The selected row is used only when nothing has been
            // loaded yet.
            export_row(app, loaded_ >= 0 ? loaded_ : settings_.selected);
        }
    }

    void export_row(App& app, int row) {
        // The model is built again for the export, by the export's own builder where there is one
        // and otherwise by the loader.
        const auto build = [&] {
            const auto index = static_cast<std::size_t>(row);
            return export_to_.build ? export_to_.build(app, index) : loader_(app, index);
        };
        const ViewerExportResult result =
            export_viewed_model(build, settings_.options.lod, app.data_dir, export_to_.folder,
                                viewer_file_name(names_[row]));
        status_ = result.status;
        status_error_ = result.error;
        // Starts the time the message stays up; update() counts it down to 0.
        status_time_ = kStatusSeconds;
    }

    void click_row(App& app, int row) {
        // A click below the last row of a short list gives a row past the end and is ignored.
        if (row < row_count()) {
            // Must be worked out before selected changes. A first click loads a row and stays in
            // the list; a second click on it opens view mode.
            settings_.view_mode = row == settings_.selected && row == loaded_;
            settings_.selected = row;
            load(app, row);
        }
    }

    void load_selected(App& app) {
        if (!names_.empty() && settings_.selected != loaded_) {
            load(app, settings_.selected);
        }
    }

    // A row that fails stays the loaded one, so that it is not tried again every frame.
    void load(App& app, int row) {
        loaded_ = row;
        dwell_ = 0;
        load_error_.clear();
        // Drops the old model first, so that a failed load does not leave it on screen under
        // another row's name.
        model_ = {};
        try {
            show(app, loader_(app, static_cast<std::size_t>(row)));
            const render::ModelStats stats = model_.stats(settings_.options.lod);
            log_message(
                LogLevel::info,
                "Viewer: loaded '%s' (%zu meshes, %zu vertices, %zu triangles, %zu textures)",
                names_[row].c_str(), stats.meshes, stats.vertices, stats.triangles, stats.textures);
        } catch (const std::exception& error) {
            load_error_ = error.what();
            log_message(LogLevel::warning, "Viewer: could not load '%s': %s", names_[row].c_str(),
                        error.what());
        }
    }

    // Taken by value because the bounds may be filled in here.
    void show(App& app, scene::Model model) {
        const bool bounds_unset = model.bounds_min[0] == 0 && model.bounds_min[1] == 0 &&
                                  model.bounds_max[0] == 0 && model.bounds_max[1] == 0;
        // A loader may leave the bounds at zero; the camera needs real ones to frame the model.
        if (bounds_unset) {
            model.compute_bounds();
        }
        model_ = ViewedModel(app.gpu.get(), model);

        int& lod = settings_.options.lod;
        // A start level from the settings applies to each model loaded, cut to what it has: 3 on a
        // model whose last level is 1 gives 1.
        if (settings_.start_lod) {
            lod = std::min(model_.max_lod(), *settings_.start_lod);
        } else if (lod > model_.max_lod()) {
            // A level kept from the last model may not exist here, so it falls back to 0. The
            // setting for every level is negative and passes unchanged.
            lod = 0;
        }
        // Frames the model before the start values are applied, so that they adjust the fitted
        // view. Yaw and pitch replace the camera's own; zoom multiplies the distance, so 0.5
        // halves it.
        camera_.frame(model.bounds_min, model.bounds_max);
        camera_.yaw = settings_.start_yaw.value_or(camera_.yaw);
        camera_.pitch = settings_.start_pitch.value_or(camera_.pitch);
        camera_.distance *= settings_.start_zoom.value_or(1);
    }

    bool draw_model(Ui& ui, UiRect area, bool with_grid) {
        const std::vector<render::DrawItem> items = model_.items(with_grid);
        // False tells render() to draw the placeholder: there is no 3D view, or nothing to draw.
        if (!view_ || items.empty()) {
            return false;
        }
        view_->draw(ui.renderer, {area.x, area.y, area.w, area.h}, camera_.view(),
                    camera_.projection(area.w / area.h), camera_.eye(), items, settings_.options);
        return true;
    }

    void draw_placeholder(Ui& ui, UiRect area) const {
        ui.fill(area.x, area.y, area.w, area.h, colors::kPanel);
        // After a failed load only the panel is drawn, as draw_messages() writes the reason over
        // it.
        if (load_error_.empty()) {
            const char* waiting = names_.empty() ? "Nothing to show" : "Loading...";
            ui.text_center_in(area.x, area.w, area.center().y - 4,
                              view_ ? waiting : "3D renderer unavailable (2D-only mode)",
                              colors::kDim);
        }
    }

    void draw_messages(Ui& ui, UiRect area) const {
        if (!load_error_.empty()) {
            ui.text(area.x + 6, area.y + 6, Ui::clip(load_error_, area.w - 12), colors::kBad);
        }
        if (status_time_ > 0) {
            // Moves down a line when a load error already takes the first one.
            const float y = area.y + (load_error_.empty() ? 6 : 18);
            ui.text(area.x + 6, y, Ui::clip(status_, area.w - 12),
                    status_error_ ? colors::kBad : colors::kGood);
        }
    }

    void draw_list(Ui& ui) {
        // Kept in a member because on_event() needs the same scroll position to tell which row was
        // clicked.
        list_top_ = Ui::list_window(row_count(), settings_.selected, kVisibleRows);
        ui.fill(0, 20, 198, 322, colors::kBackground);
        for (int row = list_top_; row < std::min(row_count(), list_top_ + kVisibleRows); ++row) {
            const float y = kListRows.y + kRowHeight * static_cast<float>(row - list_top_);
            if (row == settings_.selected) {
                ui.fill(4, y - 2, 192, kRowHeight, colors::kHover);
            }
            ui.text(8, y, Ui::clip(names_[row], 184),
                    row == loaded_ ? colors::kAccent : colors::kText);
        }
    }

    void draw_counts(const App& app, Ui& ui, UiRect area) const {
        // Counts for the chosen level of detail, so the numbers change with the LOD switch.
        const render::ModelStats stats = model_.stats(settings_.options.lod);
        const float y = area.bottom() - 22;
        ui.fill(area.x, y - 4, area.w, 26, {10, 11, 14, 170});
        ui.text(area.x + 6, y,
                strprintf("meshes %zu  verts %zu  tris %zu  tex %zu", stats.meshes, stats.vertices,
                          stats.triangles, stats.textures));

        std::string modes = switches_text(settings_.options, model_.max_lod());
        // The view is made only when there is a GPU, so this test also covers the uses of app.gpu
        // below.
        if (view_) {
            const render::Size size = view_->target_size();
            modes += strprintf("  %s %dxAA %dx%d", SDL_GetGPUDeviceDriver(app.gpu->device()),
                               app.gpu->msaa_samples(), size.width, size.height);
        }
        ui.text(area.x + 6, y + 10, modes, colors::kDim);
    }

    std::string title_;
    std::vector<std::string> names_;
    ModelLoader loader_;
    ModelExport export_to_;
    ViewerSettings settings_;

    // The row last given to load(), even if it failed; -1 before the first.
    int loaded_ = -1;
    int list_top_ = 0;
    double dwell_ = 0;  ///< Seconds since the selection changed or a model was loaded.
    std::string load_error_;
    std::string status_;  ///< How the last export went, shown for a while.
    bool status_error_ = false;
    double status_time_ = 0;

    render::OrbitCamera camera_;
    // Null until render() first finds a GPU, and for good in 2D-only mode.
    std::unique_ptr<render::View3D> view_;
    ViewedModel model_;
};

}  // namespace

std::unique_ptr<Screen> make_model_viewer(std::string title, std::vector<std::string> names,
                                          ModelLoader loader, ModelExport export_to) {
    return std::make_unique<ModelViewerScreen>(std::move(title), std::move(names),
                                               std::move(loader), std::move(export_to));
}

}  // namespace trov
