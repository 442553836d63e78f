/*
 * Lets the user walk the folders of the virtual file system and look into files: textures as
 * pictures, `.ads` files as sound, anything else as its first bytes in hex. `update` lists the
 * folder, opens a path given at construction, then turns button presses into moves, opens and
 * saves. `open` replaces the whole preview state, which `render` only reads. Folder paths are
 * empty at the root and otherwise end in '/', as folder names in the listing do, so a path is made
 * by plain joining.
 */
#include "screens/browser/browser_screen.h"

#include <SDL3/SDL_render.h>

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "app/ui/checkerboard.h"
#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "audio/audio_engine.h"
#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/files/temporary_place.h"
#include "core/maths/numeric.h"
#include "core/sdl/texture.h"
#include "core/text/strings.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "model/texture/dump/dump.h"
#include "screens/browser/browser_textures.h"
#include "screens/browser/hex_dump.h"

namespace trov {
namespace {

// The rows start at y 26 and are 12 apart, so 25 of them end at 326, just above the position
// counter that `draw_list` puts at 330. A change to the row count or height must leave that gap.
constexpr int kRows = 25;
constexpr int kPageStep = 25;
constexpr float kRowHeight = 12;
constexpr float kListTop = 26;
constexpr std::size_t kHeadBytes = 128;
constexpr std::size_t kDumpRows = 16;
// A name of 31 bytes or more is cut to 27 plus three dots, 30 in total, so a shortened name is
// never longer than the longest one shown whole.
constexpr std::size_t kLongestName = 31;
constexpr std::size_t kShortenedName = 27;

/// What a row's colour says: a folder, a file of the disc, a file that a mod adds.
constexpr Color kFolder = colors::kAccent;
constexpr Color kDiscFile = colors::kText;
constexpr Color kModFile = colors::kGood;

/// The preview area of the right panel.
constexpr UiRect kPicture{268, 58, 360, 232};
constexpr float kLargestScale = 2;
constexpr float kPanelText = 360;

bool pressed(const App& app, PadButton button) {
    return app.menu_input.was_pressed(button);
}

std::string shown_name(const std::string& name) {
    return name.size() >= kLongestName ? name.substr(0, kShortenedName) + "..." : name;
}

/// The folder that holds a path, with its final '/', or empty.
std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

/// The folder above a folder that ends in '/'.
std::string parent_of(const std::string& directory) {
    // "a/b/" loses its last slash and becomes "a/b", whose folder is "a/"; "a/" gives the empty
    // root. The argument must not be empty, which `go_up` checks first.
    return folder_of(directory.substr(0, directory.size() - 1));
}

// `textures` and `texture_lines` run in parallel and share `texture_index`. `selection` stays
// inside `entries`, or is 0 when the list is empty. `opened_path` is set even if the file could
// not be read, so that the panel can name it beside the error.
class BrowserScreen : public Screen {
public:
    explicit BrowserScreen(std::string path) : pending_path(std::move(path)) {}
    ~BrowserScreen() override = default;

    void update(App& app, double dt) override;
    void render(App& app, Ui& ui) override;

    void refresh(App& app);
    void open(App& app, const std::string& path);

private:
    void open_pending(App& app);
    void move_selection(App& app);
    void go_up(App& app);
    void enter_selected(App& app);
    void save_textures(App& app);
    void load_textures(App& app, const std::string& path, ByteSpan bytes);
    void select(const std::string& name);

    void draw_list(App& app, Ui& ui) const;
    void draw_panel(App& app, Ui& ui) const;
    void draw_texture(Ui& ui) const;
    void draw_head_bytes(Ui& ui) const;
    void draw_music(App& app, Ui& ui) const;

    std::string pending_path;
    std::string directory;
    std::vector<std::string> entries;
    bool stale = true;
    int selection = 0;
    std::string opened_path;
    std::string status;
    std::vector<sdl::Texture> textures;
    std::vector<std::string> texture_lines;
    Bytes head_bytes;
    int texture_index = 0;
};

void BrowserScreen::update(App& app, double) {
    if (stale) {
        refresh(app);
    }
    if (!pending_path.empty()) {
        open_pending(app);
    }
    move_selection(app);
    const int count = static_cast<int>(textures.size());
    // Wraps at both ends: with three textures, a step of 1 from index 2 gives 0. The count is
    // tested first because there is no valid index in an empty list.
    if (const int step = app.menu_input.horizontal(); count > 0 && step != 0) {
        texture_index = wrap_index(texture_index + step, count);
    }
    if (pressed(app, PadButton::Triangle)) {
        go_up(app);
        // Going up may have popped this screen or replaced the list, so no other button is handled
        // in this update.
        return;
    }
    if (pressed(app, PadButton::Cross) && !entries.empty()) {
        enter_selected(app);
    }
    if (pressed(app, PadButton::Circle) && app.audio) {
        app.audio->stop_music();
    }
    if (pressed(app, PadButton::Square) && !opened_path.empty()) {
        save_textures(app);
    }
}

void BrowserScreen::refresh(App& app) {
    entries = app.vfs ? app.vfs->list_dir(directory) : std::vector<std::string>{};
    stale = false;
    // The clamp keeps the selection valid when the new list is shorter: selection 9 in a list of 4
    // becomes 3. For an empty list the upper bound is held at 0, so the range stays valid.
    const int last = std::max(static_cast<int>(entries.size()) - 1, 0);
    selection = std::clamp(selection, 0, last);
}

void BrowserScreen::select(const std::string& name) {
    const auto found = std::ranges::find(entries, name);
    selection = found == entries.end() ? 0 : static_cast<int>(found - entries.begin());
}

// Splits "a/b/c.bin" into the folder "a/b/" and the name "c.bin", and opens the file only if the
// folder lists that name. Otherwise, or if nothing follows the last slash, the folder is just
// shown. `pending_path` is cleared first, so this happens once.
void BrowserScreen::open_pending(App& app) {
    const std::string path = normalize_vfs_path(pending_path);
    pending_path.clear();
    directory = folder_of(path);
    refresh(app);
    const std::string rest = path.substr(directory.size());
    const auto found = std::ranges::find(entries, rest);
    if (!rest.empty() && found != entries.end()) {
        selection = static_cast<int>(found - entries.begin());
        open(app, path);
    }
}

void BrowserScreen::move_selection(App& app) {
    // With no entries the upper bound below would be -1, and `std::clamp` is undefined when the
    // bounds are crossed. The selection stops at the ends and does not wrap: a page up from row 10
    // gives -15, then 0.
    if (entries.empty()) {
        return;
    }
    int step = app.menu_input.vertical();
    if (pressed(app, PadButton::L1)) {
        step -= kPageStep;
    } else if (pressed(app, PadButton::R1)) {
        step += kPageStep;
    }
    selection = std::clamp(selection + step, 0, static_cast<int>(entries.size()) - 1);
}

void BrowserScreen::go_up(App& app) {
    if (directory.empty()) {
        if (app.audio) {
            app.audio->stop_music();
        }
        app.pop();
        return;
    }
    // From "a/b/" the parent is "a/" and `left` is "b/", the form the parent's listing uses, so
    // `select` can put the cursor on the folder just left. `left` must be taken before `directory`
    // changes.
    const std::string parent = parent_of(directory);
    const std::string left = directory.substr(parent.size());
    directory = parent;
    refresh(app);
    select(left);
}

void BrowserScreen::enter_selected(App& app) {
    // `name` refers into `entries`, which `refresh` replaces, so it must not be used after that
    // call.
    const std::string& name = entries[selection];
    if (name.ends_with('/')) {
        directory += name;
        selection = 0;
        refresh(app);
        return;
    }
    open(app, directory + name);
}

// Clears the old preview first, so a failure leaves only the path and a status. An `.ads` file, in
// any letter case, returns early with no textures or bytes to show. Opening another kind of file
// does not stop music that is already playing.
void BrowserScreen::open(App& app, const std::string& path) {
    textures.clear();
    texture_lines.clear();
    head_bytes.clear();
    status.clear();
    texture_index = 0;
    opened_path = path;
    if (to_lower(path).ends_with(".ads")) {
        const bool started =
            app.audio && app.vfs && app.audio->play_music(*app.vfs, path, false, 1.0f, true);
        status = started ? "Playing audio stream" : "Could not play this stream";
        return;
    }
    const std::optional<Bytes> bytes = app.vfs ? app.vfs->read(path) : std::nullopt;
    if (!bytes) {
        status = "Could not read file";
        return;
    }
    // Only the head is kept, because the full contents are dropped on return; `save_textures`
    // therefore reads the file again.
    const std::size_t head = std::min(kHeadBytes, bytes->size());
    head_bytes.assign(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(head));
    status = strprintf("%zu bytes, source: %s", bytes->size(), app.vfs->source_of(path).c_str());
    load_textures(app, path, *bytes);
    if (!textures.empty()) {
        status += ", " + std::to_string(textures.size()) + " texture(s)";
    }
}

// Needs `app.vfs`; `open` gets here only after a successful read through it.
void BrowserScreen::load_textures(App& app, const std::string& path, ByteSpan bytes) {
    const auto pack = app.vfs->mod_pack();
    for (BrowsedTexture& found : browse_textures(path, bytes, pack.get())) {
        sdl::Texture texture = sdl::upload_texture(app.renderer, found.image.width,
                                                   found.image.height, found.image.rgba);
        // A texture that fails to upload is skipped together with its line, so the two lists keep
        // matching.
        if (texture) {
            textures.push_back(std::move(texture));
            texture_lines.push_back(std::move(found.line));
        }
    }
}

void BrowserScreen::save_textures(App& app) {
    const std::optional<Bytes> bytes = app.vfs ? app.vfs->read(opened_path) : std::nullopt;
    if (!bytes) {
        return;
    }
    const std::string serial = app.disc ? app.disc->info().serial : std::string();
    const std::string folder = app.data_dir + texture_pack::dump_folder(serial);
    // The file's pictures gather beside the dump and join it in one step, as a whole dump does.
    host_make_dir(std::string(path_parent(folder)));
    std::string error;
    const std::unique_ptr<TemporaryPlace> staging =
        TemporaryPlace::make(folder, TemporaryPlace::Kind::folder, &error);
    if (!staging) {
        status = "Could not save to " + folder + ": " + error;
        return;
    }
    texture_pack::Dump dump(staging->path());
    bool ok = true;
    const std::size_t written = dump.add_file(opened_path, *bytes, &ok);
    // The merge stands first so that it runs even when `add_file` reported a failure. What was
    // written is then still merged, while the status tells of the failure.
    ok = staging->merge_in_place() && ok;
    status =
        ok ? "Saved " + std::to_string(written) + " texture(s) to " + folder + "/" + opened_path
           : "Could not save to " + folder;
}

void BrowserScreen::render(App& app, Ui& ui) {
    ui.header("ASSET BROWSER", "/" + directory);
    draw_list(app, ui);
    draw_panel(app, ui);
    ui.footer(
        "{Cross}: open  {Triangle}: up  {L1}/{R1}: page  {Left/Right}: texture  "
        "{Square}: save textures  {Circle}: stop");
}

void BrowserScreen::draw_list(App& app, Ui& ui) const {
    const int count = static_cast<int>(entries.size());
    const int first = Ui::list_window(count, selection, kRows);
    for (int k = 0; k < kRows && first + k < count; ++k) {
        const int row = first + k;
        const float y = kListTop + kRowHeight * static_cast<float>(k);
        if (row == selection) {
            ui.fill(4, y - 2, 250, kRowHeight, colors::kHover);
        }
        const std::string& name = entries[row];
        const bool from_disc = app.vfs && app.vfs->source_of(directory + name) == "disc";
        const Color color = name.ends_with('/') ? kFolder : from_disc ? kDiscFile : kModFile;
        ui.text(8, y, shown_name(name), color);
    }
    // The counter appears only when the rows cannot hold the list, and counts from 1: the first of
    // 40 entries shows "1/40".
    if (count > kRows) {
        ui.text_right(250, 330, strprintf("%d/%d", selection + 1, count), colors::kDim);
    }
}

void BrowserScreen::draw_panel(App& app, Ui& ui) const {
    ui.fill(262, 26, 372, 284, colors::kPanel);
    if (!opened_path.empty()) {
        ui.text(268, 32, Ui::elide(opened_path, kPanelText), kFolder);
        ui.text(268, 44, Ui::elide(status, kPanelText), colors::kDim);
    }
    // Textures take the place of the hex dump, though `open` fills `head_bytes` for both.
    if (!textures.empty()) {
        draw_texture(ui);
    } else if (!head_bytes.empty()) {
        draw_head_bytes(ui);
    }
    if (app.audio && app.audio->music_playing()) {
        draw_music(app, ui);
    }
}

void BrowserScreen::draw_texture(Ui& ui) const {
    SDL_Texture* texture = textures[texture_index].get();
    float width = 0;
    float height = 0;
    SDL_GetTextureSize(texture, &width, &height);
    // Fits the picture in the area without distortion, at most doubled. A 512 by 256 texture is
    // limited by width: 360 / 512 gives 360 by 180, centred at y 84. A 64 by 64 one could grow 3.6
    // times but stops at 128 by 128.
    const float scale = std::min({kPicture.h / height, kPicture.w / width, kLargestScale});
    const UiRect area{kPicture.x + (kPicture.w - width * scale) / 2,
                      kPicture.y + (kPicture.h - height * scale) / 2, width * scale,
                      height * scale};
    // Drawn before the texture, so that it shows through transparent parts.
    draw_checkerboard(ui, area);
    const SDL_FRect target{area.x, area.y, area.w, area.h};
    SDL_RenderTexture(ui.renderer, texture, nullptr, &target);
    ui.text(268, 296, texture_lines[texture_index], kDiscFile);
}

void BrowserScreen::draw_head_bytes(Ui& ui) const {
    const std::vector<std::string> rows = hex_dump_rows(head_bytes, kDumpRows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ui.text_mono(268, 62 + 11 * static_cast<float>(i), rows[i]);
    }
}

void BrowserScreen::draw_music(App& app, Ui& ui) const {
    const double length = app.audio->music_length();
    // A length of 0 would otherwise divide by zero; the bar is then empty. At 30 seconds of 120
    // the fraction is 0.25.
    const double fraction = length > 0 ? app.audio->music_position() / length : 0;
    ui.bar(268, 320, 360, 6, static_cast<float>(fraction), kFolder);
}

}  // namespace

// The class is local to this file, so other code makes the screen through here. An empty path
// starts at the root with nothing opened.
std::unique_ptr<Screen> make_browser_screen(std::string path) {
    return std::make_unique<BrowserScreen>(std::move(path));
}

}  // namespace trov
