/*
 * Lists the soundtrack and plays it row after row, going back to the top after the last one. The
 * first update builds the track list; each update then moves the cursor, applies the pointer and
 * turns button presses into calls on the audio engine. Events are fed to `list`, update takes the
 * hover and click out of it, and drawing refreshes its row layout. `playing` holds the row that
 * was started, or -1, and drives both the advance to the next track and the progress line.
 */
#include "menu/screens/media/jukebox_screen.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "app/screen_registry.h"
#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "audio/audio_engine.h"
#include "core/text/strings.h"
#include "core/text/utf8.h"
#include "disc/vfs.h"

namespace trov {
namespace {

constexpr Color kPlaying = colors::kGood;
constexpr Color kTitle = colors::kText;
constexpr Color kQuiet = colors::kDim;
constexpr Color kError = colors::kBad;
constexpr Color kCursorBar = colors::kHover;
constexpr Color kProgress = colors::kAccent;

constexpr float kVolumeStep = 0.05f;
constexpr int kReverbOn = 4;
constexpr std::int16_t kReverbDepth = 4095;
constexpr int kMostRows = 24;
constexpr float kRowHeight = 12;
constexpr float kListTop = 26;

bool pressed(const App& app, PadButton button) {
    return app.menu_input.was_pressed(button);
}

/// The text, or its first `keep` characters and "..." when it has more than `most`.
std::string shortened(const std::string& text, std::size_t most, std::size_t keep) {
    // With 40 and 37, a title of 41 characters becomes 37 and three dots, while one of 40 stays
    // whole.
    if (utf8::length(text) <= most) {
        return text;
    }
    return std::string(utf8::prefix(text, keep)) + "...";
}

// Drops the fraction and has no hours: 59.9 gives "0:59" and 3725 gives "62:05".
std::string minutes(double seconds) {
    const int whole = static_cast<int>(seconds);
    return strprintf("%d:%02d", whole / 60, whole % 60);
}

// Leaves a default hit behind, so that one click acts in one update and is not repeated in the
// next.
XrList::Hit take(XrList::Hit& hit) {
    return std::exchange(hit, XrList::Hit{});
}

}  // namespace

void JukeboxScreen::update(App& app, double) {
    if (!loaded) {
        // Set before the attempt, so the list is built at most once for this screen, even when the
        // disc or the audio is absent.
        loaded = true;
        if (app.vfs && app.audio) {
            tracks = build_tracks(*app.audio, *app.vfs, message);
        }
    }
    const int count = static_cast<int>(tracks.size());
    // An empty list has to skip this: the upper bound would be -1, below the lower one, which
    // std::clamp does not allow.
    if (count > 0) {
        cursor = std::clamp(cursor + app.menu_input.vertical(), 0, count - 1);
    }
    // The pointer comes after the pad, so a hovered row wins over a cursor step of the same
    // update.
    take_pointer(app);
    if (!app.audio) {
        return;
    }
    AudioEngine& audio = *app.audio;
    if (const int step = app.menu_input.horizontal()) {
        audio.set_music_volume(audio.music_volume() + kVolumeStep * step);
    }
    if (pressed(app, PadButton::Cross) && count > 0) {
        play(app, cursor);
    }
    if (pressed(app, PadButton::Circle)) {
        audio.stop_music();
        // Without this, the check further down would take the silence for the end of a track and
        // start the next one.
        playing = -1;
    }
    if (pressed(app, PadButton::Square)) {
        switch_reverb(app);
    }
    // A started row that has gone silent is over, so the next one follows: with 10 tracks, row 9
    // leads to (9 + 1) % 10 = 0. If that row fails to start, play() leaves -1 and the advance ends
    // there.
    if (playing >= 0 && count > 0 && !audio.music_playing()) {
        play(app, (playing + 1) % count);
    }
    if (pressed(app, PadButton::Triangle)) {
        audio.stop_music();
        app.save_config();
        app.pop();
    }
}

void JukeboxScreen::take_pointer(App& app) {
    const int count = static_cast<int>(tracks.size());
    // Both hits are used up whether or not they land on a row. The range checks below also protect
    // play(), which indexes `tracks` unchecked.
    const XrList::Hit hover = list.held(take(list.hover));
    const XrList::Hit tap = list.held(take(list.clicked));
    if (hover.index >= 0 && hover.index < count) {
        cursor = hover.index;
    }
    if (tap.index >= 0 && tap.index < count) {
        cursor = tap.index;
        play(app, cursor);
    }
}

// Needs `app.audio`, which update() has checked before calling. The mixer's own mode serves as the
// switch's state, so any mode other than 0 counts as on and is turned off.
void JukeboxScreen::switch_reverb(App& app) {
    VoiceMixer& mixer = app.audio->mixer;
    mixer.set_reverb(mixer.reverb_mode() == 0 ? kReverbOn : 0, kReverbDepth, kReverbDepth);
}

// Records the outcome in `playing`: the row on success, -1 on failure, so a failed start shows
// neither marker nor progress. `row` must be a valid index.
void JukeboxScreen::play(App& app, int row) {
    if (!app.vfs || !app.audio) {
        playing = -1;
        return;
    }
    const Track& track = tracks[row];
    const bool started =
        track.sequence >= 0
            ? app.audio->play_sequence(*app.vfs, track.sequence, 1.0f)
            : app.audio->play_music(*app.vfs, "bgm/" + track.file, false, 1.0f, true);
    playing = started ? row : -1;
}

void JukeboxScreen::on_event(App&, const SDL_Event& event) {
    list.event(event);
}

void JukeboxScreen::render(App& app, Ui& ui) {
    const float volume = app.audio ? app.audio->music_volume() : 0;
    const int reverb = app.audio ? app.audio->mixer.reverb_mode() : 0;
    ui.header("MUSIC JUKEBOX",
              strprintf("Volume %d%%  reverb %s", static_cast<int>(std::lround(volume * 100)),
                        SpuReverb::mode_name(reverb)));
    if (tracks.empty()) {
        ui.text_center(150, message.empty() ? "No tracks found" : message, kError);
    } else {
        draw_rows(app, ui);
    }
    if (playing >= 0 && app.audio) {
        draw_progress(app, ui);
    }
    ui.footer(
        "{Cross}: play  {Circle}: stop  {Left/Right}: volume  {Square}: reverb  {Triangle}: back");
}

void JukeboxScreen::draw_rows(App& app, Ui& ui) {
    const int count = static_cast<int>(tracks.size());
    // The strip tested is the last line of a full list, which ends at 26 + 24 * 12 = 314. If the
    // touch controls leave it clear, all 24 rows show; if `clear` is 200, floor((200 - 26) / 12) =
    // 14 do.
    const float clear = app.touch.controls.clear_above({4, 313, 632, 1}).y + 1;
    const int shown =
        clear >= 314 ? kMostRows
                     : std::max(1, static_cast<int>(std::floor((clear - kListTop) / kRowHeight)));
    const int first = list.first(0, cursor, shown, Ui::list_window(count, cursor, shown));
    list.rows.clear();
    // Has to match what is drawn below: row 0 starts at 26, where its cursor bar lies (28 - 2).
    // The minimum keeps a short list from claiming empty rows: 5 tracks give 5.
    list.rows.push_back({0, first, std::min(count - first, shown), 4, 636, kListTop, kRowHeight});
    for (int n = 0; n < shown && first + n < count; ++n) {
        const int row = first + n;
        const Track& track = tracks[row];
        const float y = 28 + kRowHeight * n;
        if (row == cursor) {
            ui.fill(4, y - 2, 632, kRowHeight, kCursorBar);
        }
        ui.text(10, y, row == playing ? ">" : " ", kPlaying);
        ui.text(22, y, shortened(track.title, 40, 37), row == playing ? kPlaying : kTitle);
        ui.text(352, y, track.sequence < 0 ? "ADS" : track.replaced ? "MOD" : "SEQ", kQuiet);
        ui.text(408, y, shortened(track.artist, 24, 21), kQuiet);
    }
}

void JukeboxScreen::draw_progress(App& app, Ui& ui) {
    const AudioEngine& audio = *app.audio;
    const UiRect safe = app.touch.controls.safe_area();
    const float right = std::min(safe.x + safe.w - 6, 630.0f);
    const double position = audio.music_position();
    const double length = audio.music_length();
    // Reads `tracks[playing]`, so render() checks `playing` first. A stream, or a file standing in
    // for a tune, gets a bar; a sequenced tune shows its loop length, loops and voices instead.
    const bool streamed = tracks[playing].sequence < 0 || audio.file_sequence.load() >= 0;
    std::string line;
    if (streamed) {
        line = minutes(position) + " / " + minutes(length);
        const float left = std::max(safe.x + 6, 10.0f);
        // A length of 0 gives an empty bar rather than a division by zero.
        const float fraction = length > 0 ? static_cast<float>(position / length) : 0;
        // The last 100 units are left for the time text: from 10 to 630 the bar is 520 wide.
        ui.bar(left, 330, right - left - 100, 6, fraction, kProgress);
    } else {
        line = strprintf("%s  loop %s  x%u  %d voices", minutes(position).c_str(),
                         minutes(length).c_str(), audio.sequencer.loops_completed(),
                         audio.mixer.active_voices());
    }
    ui.text_right(right, 329, line, kQuiet);
}

std::unique_ptr<Screen> make_jukebox_screen() {
    return std::make_unique<JukeboxScreen>();
}

namespace {

const ScreenRegistration kJukebox({
    .id = "jukebox",
    .title = "Music jukebox",
    .description = "Play the soundtrack streamed from your disc.",
    .order = 6,
    .factory = make_jukebox_screen,
    .needs_disc = true,
    .on_home_menu = true,
});

}  // namespace
}  // namespace trov
