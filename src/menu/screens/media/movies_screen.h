#pragma once

#include <string>
#include <vector>

#include "app/screen.h"
#include "app/ui/input/xr_list.h"
#include "core/sdl/texture.h"
#include "video/movie/course_previews.h"
#include "video/player/movie_player.h"

namespace trov {

/// The movie theater: every ".pss" movie of the disc's "stream/" folder, and a page of the course
/// preview stills. Main thread only.
class MoviesScreen : public Screen {
public:
    struct MovieFile {
        std::string path;  ///< "stream/" and the name.
        std::string name;  ///< As listed, with its ".pss".
    };

    ~MoviesScreen() override;

    void update(App& app, double dt) override;
    void render(App& app, Ui& ui) override;
    void on_event(App& app, const SDL_Event& event) override;
    bool touch_top_row() const override { return playing >= 0; }

    /// Plays one entry from `start` seconds; a failure stays on the list with its reason.
    void play(App& app, int index, double start);
    /// Back to the list.
    void stop();

    int movie_count() const { return static_cast<int>(entries.size()); }
    /// -1 while the list shows.
    int playing_index() const { return playing; }
    float movie_volume() const { return volume; }

private:
    void set_up(App& app);
    void update_playing(App& app);
    void update_list(App& app);
    void update_stills(App& app, XrList::Hit hover, XrList::Hit tap);
    void update_movies(App& app, XrList::Hit hover, XrList::Hit tap);
    int fitting_rows(App& app) const;
    void render_stills(App& app, Ui& ui);
    void render_still_picture(Ui& ui, const std::string& name);
    void render_movies(App& app, Ui& ui);
    void render_playing(App& app, Ui& ui);
    void render_info(Ui& ui);

    int rows = 24;
    std::vector<MovieFile> entries;
    std::string error;
    bool initialised = false;
    int selected = 0;
    int playing = -1;
    bool info = true;
    float volume = 0.8f;
    video::MoviePlayer player;
    video::CoursePreviews previews;
    bool stills = false;
    int still_selected = 0;
    XrList list;
    std::string still_name;      ///< Whose picture `still_texture` holds.
    sdl::Texture still_texture;  ///< None when it could not be decoded.
};

}  // namespace trov
