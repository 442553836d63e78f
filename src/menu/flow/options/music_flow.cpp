/*
 * Builds the race song lists from the disc's index and the player's library, shows them in an
 * editor or a read-only view, and writes the edited order and shuffle back. open_music_list()
 * picks the source and, for the editor, records it in editor_source_ and editor_tracks_, which
 * commit_music_list() and take_page_preview() later rely on. Input reaches the editor through
 * frame(), tap(), hover() and scroll(), which act only while music_list_active() holds. A commit
 * has to come before the editor is closed or reopened, since it reads the editor's songs and the
 * recorded source.
 */
#include "menu/flow/options/music_flow.h"

#include "audio/files/mads_index.h"
#include "audio/library/custom_song.h"
#include "audio/library/music_library.h"
#include "core/config/options_keys.h"
#include "core/documents/ini.h"
#include "core/log/log.h"
#include "disc/db/id_hash.h"
#include "menu/files/page_names.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/modes/flow_core.h"
#include "menu/flow/modes/flow_outputs.h"

namespace trov::menu::flow {
namespace {

// Capacity of the playlist that joins the disc's songs and the player's own for source 2. That
// playlist is never stored as a whole, as a commit splits it again.
constexpr std::size_t kCombinedCapacity = 10064;
constexpr float kDefaultListHeight = 308;
// Index of the group in bgm/ads.inf whose tracks are used here, so the index needs at least three
// groups.
constexpr std::size_t kRaceGroup = 2;

std::vector<std::uint64_t> ids_of(const std::vector<MusicTrack>& tracks) {
    std::vector<std::uint64_t> ids;
    for (const MusicTrack& track : tracks) {
        ids.push_back(track.id);
    }
    return ids;
}

// Null without a controller, an open level or a layout, so callers test one pointer before they
// walk the layers.
const Page* current_page(const MenuController* controller) {
    return controller && !controller->levels().empty() ? controller->page().layout() : nullptr;
}

}  // namespace

// The flag is set before the read, so a missing or broken index is not tried again on later calls.
const std::vector<MusicTrack>& MusicFlow::race_tracks() {
    if (!race_tracks_read_) {
        race_tracks_read_ = true;
        read_race_tracks();
    }
    return race_tracks_;
}

// A missing file or too few groups end the read quietly and an exception is logged as a warning,
// so a bad index costs the disc's songs but does not stop the menu.
void MusicFlow::read_race_tracks() {
    try {
        const std::optional<Bytes> index = read_file_("bgm/ads.inf");
        if (!index) {
            return;
        }
        const sound::MadsIndex parsed = sound::MadsIndex::parse(*index);
        if (parsed.groups.size() <= kRaceGroup) {
            return;
        }
        for (const sound::MadsTrack& track : parsed.groups[kRaceGroup]) {
            // The id is a hash of the file name in the index. The playlist is built from these
            // ids, and take_page_preview() finds a track by them.
            race_tracks_.push_back(
                {.id = db::id_hash(track.file), .title = track.title, .artist = track.artist});
        }
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "menu flow: bgm/ads.inf: %s", error.what());
    }
}

std::vector<MusicTrack> MusicFlow::custom_tracks() const {
    std::vector<MusicTrack> tracks;
    if (!core_.music_library()) {
        return tracks;
    }
    for (const race::CustomSong& song : core_.music_library()->songs) {
        // The path is filled for the player's songs only, and take_page_preview() tells them from
        // the disc's tracks by it.
        tracks.push_back({.id = song.id,
                          .title = race::menu_ascii(song.title),
                          .artist = race::menu_ascii(song.artist),
                          .path = song.path});
    }
    return tracks;
}

// Matches the stored text against the disc's current ids and writes the result back only when
// nothing was stored or the text came out different. Without settings nothing is stored.
race::RacePlaylist MusicFlow::music_playlist() {
    const std::vector<std::uint64_t> ids = ids_of(race_tracks());
    std::optional<std::string> stored;
    if (core_.settings()) {
        stored = core_.settings()->get(config::options::music_playlist);
    }
    race::RacePlaylist playlist =
        race::RacePlaylist::stored_or_new(stored, ids, race::kDiscPlaylistCapacity);
    if (core_.settings() && (!stored || playlist.to_text() != *stored)) {
        core_.settings()->set(config::options::music_playlist, playlist.to_text());
    }
    return playlist;
}

// Gives 0, the disc, whenever the player has no songs, whatever the configuration says. A result
// other than 0 therefore implies a library, which open_music_list() relies on when it uses the
// pointer unchecked.
int MusicFlow::music_source() const {
    if (!core_.music_library() || core_.music_library()->songs.empty()) {
        return 0;
    }
    const std::string text =
        core_.settings() ? core_.settings()->get_or(config::options::music_source) : "";
    return static_cast<int>(race::parse_music_source(text));
}

// The search runs on after a match, so the last widget of this class on the page decides. A page
// without one gives 308.
float MusicFlow::list_height(const char* widget_class) const {
    float height = kDefaultListHeight;
    bool found = false;
    if (const Page* page = current_page(core_.controller())) {
        for (const Layer& layer : page->layers) {
            for (const Element& widget : layer.widgets) {
                if (widget.widget_class() == widget_class) {
                    height = widget.h;
                    found = true;
                }
            }
        }
    }
    return found ? height : kDefaultListHeight;
}

void MusicFlow::open_music_list(bool editable, bool focus_tabs) {
    const Page* page = current_page(core_.controller());
    if (!page) {
        return;
    }
    const Layer* templates = find_layer(page->layers, kHiddenLayer);
    const float height = list_height(editable ? "song_edit" : "song_list");
    const int source = music_source();
    race::RacePlaylist playlist;
    std::vector<MusicTrack> tracks;
    int disc_count = -1;
    if (source == 0) {
        playlist = music_playlist();
        tracks = race_tracks();
    } else if (source == 1) {
        playlist = core_.music_library()->playlist;
        tracks = custom_tracks();
    } else {
        const race::RacePlaylist disc = music_playlist();
        const race::RacePlaylist& own = core_.music_library()->playlist;
        // The disc's songs come first and the player's after them, and commit_music_list() splits
        // the list at that border. The tracks below are joined in the same order.
        playlist = race::RacePlaylist::with_songs({}, 0, kCombinedCapacity);
        std::vector<race::RacePlaylist::Song> songs = disc.songs;
        songs.insert(songs.end(), own.songs.begin(), own.songs.end());
        // Any value but "order" shuffles, and so does a flow without settings.
        const bool order =
            core_.settings() && core_.settings()->get_or(config::options::music_mix) == "order";
        playlist.commit(songs, !order);
        tracks = race_tracks();
        const std::vector<MusicTrack> own_tracks = custom_tracks();
        tracks.insert(tracks.end(), own_tracks.begin(), own_tracks.end());
        disc_count = static_cast<int>(disc.songs.size());
    }
    if (editable) {
        // Holds the source so that a commit goes to the lists the editor was opened with, whatever
        // the setting says by then. The tracks are copied here because they are moved into the
        // editor below.
        editor_source_ = static_cast<std::uint8_t>(source);
        editor_tracks_ = tracks;
    }
    const MusicListLayout layout = MusicListLayout::from(templates, height);
    if (!editable) {
        view_.open(playlist, std::move(tracks), false, layout);
        return;
    }
    editor_.open(playlist, std::move(tracks), true, layout, disc_count);
    // Without songs of the player's own there is only the disc to choose, so no tabs are set. The
    // order of the tabs matches the source numbers 0 to 2.
    if (core_.music_library() && !core_.music_library()->songs.empty()) {
        editor_.set_tabs({"Original", "Custom", "Both"}, source, focus_tabs);
    }
    take_page_preview(editor_);
}

// Writes the editor's list back to where it came from. Nothing is saved while the editor reports a
// move in progress, nor without settings or an open editor.
void MusicFlow::commit_music_list() {
    if (!editor_.is_open() || editor_.moving() || !core_.settings()) {
        return;
    }
    race::RacePlaylist disc = music_playlist();
    race::MusicLibrary* library = core_.music_library();
    if (editor_source_ == 0) {
        editor_.commit(disc);
    } else if (!library) {
        return;
    } else if (editor_source_ == 1) {
        editor_.commit(library->playlist);
        library->save_playlist();
    } else {
        // The disc's songs stand at the head of the combined list.
        const std::span<const race::RacePlaylist::Song> songs = editor_.songs();
        // With 12 songs from the disc and 17 in the editor, the first 12 go to the disc's playlist
        // and the other 5 to the library's. The minimum keeps the split inside a shorter list.
        // Both playlists keep their own shuffle flag, as the combined one goes to music_mix.
        const std::size_t head = std::min(disc.songs.size(), songs.size());
        disc.commit(songs.first(head), disc.shuffle);
        library->playlist.commit(songs.subspan(head), library->playlist.shuffle);
        library->save_playlist();
        core_.settings()->set(config::options::music_mix, editor_.shuffle() ? "shuffle" : "order");
    }
    // Also reached for source 1, where the disc's playlist is unchanged and the same text is
    // written again.
    core_.settings()->set(config::options::music_playlist, disc.to_text());
    core_.options_changed();
}

// Without a value nothing is sent. A row outside editor_tracks_, or a preview from a page other
// than the editor, sends an empty request, the same one that stop_music() uses to end the preview.
void MusicFlow::take_page_preview(MusicListPage& page) {
    const std::optional<int> preview = page.take_preview();
    if (!preview) {
        return;
    }
    PreviewRequest request;
    const int row = *preview;
    if (&page == &editor_ && row >= 0 && row < std::ssize(editor_tracks_)) {
        const MusicTrack& track = editor_tracks_[row];
        if (!track.path.empty()) {
            request.path = track.path;
        } else {
            // A disc track is sent as its position in race_tracks_, looked up by id; 0 stands if
            // no id matches.
            request.track = 0;
            for (std::size_t i = 0; i < race_tracks_.size(); ++i) {
                if (race_tracks_[i].id == track.id) {
                    request.track = static_cast<int>(i);
                }
            }
        }
    }
    outputs_.preview(std::move(request));
}

// The music page has to be the only open level and the controller idle, so input during a page
// change does not reach the editor.
bool MusicFlow::music_list_active() const {
    const MenuController* controller = core_.controller();
    return core_.control() == "option" && editor_.is_open() && controller &&
           controller->levels().size() == 1 && controller->page_name() == page::kMusicOptions &&
           !controller->busy();
}

// Takes the first "song_edit" widget and leaves the area untouched when there is none.
bool MusicFlow::music_list_area(Box& area) const {
    const Page* page = current_page(core_.controller());
    if (!page) {
        return false;
    }
    for (const Layer& layer : page->layers) {
        for (const Element& widget : layer.widgets) {
            if (widget.widget_class() == "song_edit") {
                area = widget.box();
                return true;
            }
        }
    }
    return false;
}

// The names are moved out, so the caller's list is spent afterwards.
void MusicFlow::add_sounds(MusicListPage::Sounds& sounds) {
    for (std::string& name : sounds) {
        core_.sound(std::move(name));
    }
}

void MusicFlow::frame() {
    if (!music_list_active()) {
        return;
    }
    const MenuController& controller = *core_.controller();
    MusicListPage::Sounds sounds;
    editor_.tick(controller.dirs(), controller.pressed(), sounds);
    add_sounds(sounds);
    take_page_preview(editor_);
    const std::optional<int> tab = editor_.take_tab_request();
    if (!tab) {
        return;
    }
    // The order matters: the commit needs the old source, which reopening replaces, and the new
    // setting has to be stored before open_music_list() reads it. The reopened editor is asked to
    // focus its tabs, where the change was made.
    commit_music_list();
    if (core_.settings()) {
        const auto source = static_cast<race::MusicSource>(*tab);
        core_.settings()->set(config::options::music_source, race::music_source_name(source));
    }
    core_.options_changed();
    open_music_list(true, true);
}

bool MusicFlow::tap(float x, float y) {
    Box area;
    // music_list_area() fills the area that contains() then reads, so these tests cannot change
    // places.
    if (!music_list_active() || !music_list_area(area) || !area.contains(x, y)) {
        return false;
    }
    MusicListPage::Sounds sounds;
    const bool used = editor_.tap(area, x, y, sounds);
    add_sounds(sounds);
    take_page_preview(editor_);
    return used;
}

bool MusicFlow::hover(float x, float y) {
    Box area;
    if (!music_list_active() || !music_list_area(area) || !area.contains(x, y)) {
        return false;
    }
    MusicListPage::Sounds sounds;
    const bool used = editor_.hover(area, x, y, sounds);
    add_sounds(sounds);
    take_page_preview(editor_);
    return used;
}

bool MusicFlow::scroll(float x, float y, float amount) {
    Box area;
    if (!music_list_active() || !music_list_area(area) || !area.contains(x, y)) {
        return false;
    }
    return editor_.scroll_by(area, x, y, amount);
}

void MusicFlow::stop_music() {
    // The commit comes first because it does nothing once the editor is closed.
    commit_music_list();
    editor_.close();
    outputs_.preview(PreviewRequest{});
}

}  // namespace trov::menu::flow
