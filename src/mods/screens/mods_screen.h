#pragma once

// The mods screen: the mod folders of the user data folder, their details, switching them on and
// off for the open disc, removing them, installing archives, saving the disc's textures and
// adding PCSX2 texture packs. Main thread only; its jobs own threads of their own.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/screen.h"
#include "app/ui/input/gesture.h"
#include "app/ui/question.h"
#include "app/ui/text_fit.h"
#include "core/maths/ui_rect.h"
#include "data/database/car_database.h"
#include "disc/mods/mod_info.h"
#include "mods/screens/install_job.h"
#include "mods/screens/texture_job.h"

namespace trov {

std::unique_ptr<Screen> make_mods_screen();

class ModsScreen : public Screen {
public:
    /// What a pointer may press: the kind and, for rows, the row.
    struct Target {
        int kind = 0;
        int index = 0;
        bool operator==(const Target&) const = default;
    };
    enum TargetKind {
        kNothing = 0,
        kBack = 1,
        kInstall = 2,
        kOpenFolder = 3,
        kSaveTextures = 4,
        kPcsx2Pack = 5,
        kNewLivery = 6,
        kRemove = 7,
        kRow = 8,
        kToggle = 9,
        kStop = 12,
    };

    /// The answer of an open zip picker, filled by its callback on any thread.
    struct PickSlot {
        std::mutex mutex;
        bool done = false;
        std::string path;
        std::string error;
    };

    ~ModsScreen() override;

    void update(App& app, double dt) override;
    void render(App& app, Ui& ui) override;
    void on_event(App& app, const SDL_Event& event) override;
    TouchLayout touch_layout() const override { return TouchLayout::none; }
    bool adaptive_ui() const override { return true; }
    bool takes_dropped_file(const std::string& path) const override;
    bool clickable(float x, float y) const override {
        return question_.is_open() ? question_.clickable(x, y) : target_at(x, y).kind != kNothing;
    }

    static std::string discs_text(const std::vector<std::string>& discs);

private:
    // What happens (mods_screen.cpp).
    void read_switches(App& app);
    void take_pick();
    void read_input(App& app);
    void act(App& app, Target target);
    void toggle(App& app, int index);
    void ask_remove(App& app, int index);
    void remove(App& app, const std::string& id);
    void rescan(App& app);
    void select_id(const std::string& id);
    void pick(App& app);
    void open_folder(App& app);
    void scroll_wheel(const SDL_Event& event);
    void gesture_event(App& app, const SDL_Event& event);
    Target target_at(float x, float y) const;
    bool busy() const { return install_job_ || texture_job_ || question_.is_open(); }

    // Installing an archive (mods_install.cpp).
    void begin_install(App& app, const std::string& path);
    void follow_install(App& app);
    void installed(App& app);

    // Textures (mods_textures.cpp).
    void ask_save_textures(App& app);
    void start_texture_job(App& app, const std::string& folder);
    void take_texture_job(App& app);
    void ask_add_pack(App& app);
    void pick_pack_folder(App& app);
    void take_folder_pick(App& app);
    void register_pack(App& app, const std::string& folder);
    std::string dump_dir(const App& app) const;

    // Drawing (mods_render.cpp, mods_details.cpp).
    void lay_out(Ui& ui);
    void draw_header(Ui& ui);
    void draw_list(Ui& ui);
    void draw_row(Ui& ui, int index, float top);
    void draw_empty(Ui& ui);
    void draw_status(App& app, Ui& ui);
    void draw_install_panel(Ui& ui);
    void draw_texture_panel(Ui& ui);
    void render_details(App& app, Ui& ui, const ModInfo& mod);
    /// Loads the car database of the details pane once after each change of the mods.
    void load_details(App& app);
    bool held(int kind, int index = 0) const;

    // Hit boxes, laid out every frame.
    UiRect back_box_{}, install_box_{}, folder_box_{}, textures_box_{}, pack_box_{}, livery_box_{};
    UiRect list_box_{}, details_box_{}, remove_box_{}, stop_box_{};
    float header_bottom_ = 20;
    float footer_top_ = 318;
    float row_height_ = 30;
    std::vector<UiRect> row_boxes_;
    std::vector<UiRect> toggle_boxes_;

    Gesture gesture_;
    Target pressed_{};
    float scroll_ = 0;
    float scroll_at_press_ = 0;
    bool follow_selection_ = true;
    int selected_ = 0;
    /// The page reads the folder again as it opens, so that it lists what the player copied in
    /// since the disc opened.
    bool rescan_pending_ = true;
    bool switches_read_ = false;
    std::shared_ptr<PickSlot> pick_;
    std::string pending_install_;  ///< A picked archive that waits for the jobs and dialogs.
    std::unique_ptr<InstallJob> install_job_;
    std::unique_ptr<TextureJob> texture_job_;
    bool folder_pick_pending_ = false;
    bool dump_by_switch_ = false;
    std::string archive_name_;
    Question question_;  ///< the one dialog
    std::string status_;
    bool status_error_ = false;
    FittedLines status_lines_;
    data::CarDatabase details_db_;
    bool details_loaded_ = false;
    bool details_ok_ = false;
    std::vector<ModInfo> mods_;  ///< The `Vfs`'s list, read at the start of each frame.
};

}  // namespace trov
