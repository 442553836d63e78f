#pragma once

namespace trov {
class App;
}

namespace trov::menu::screens {

/// While a movie plays behind the menus and their pages keep no 3D view, the 3D pipelines have
/// nothing to draw, and on a software rasterizer they are a good part of the process's memory.
/// Once that has lasted half a second, the menus set them aside, settle the GPU so that SDL frees
/// what they held, and give the allocator's free room back to the system. As soon as the movie
/// stops, a page keeps a view again or a game is asked for, the warm-up thread builds them again;
/// a frame that needs one before that builds it itself. Main thread only.
class MovieRest {
public:
    /// Drawn frames with a movie and no view before the rest.
    static constexpr int kQuietFrames = 30;

    /// Once a drawn menu frame, after the widgets' trim.
    void follow(App& app, bool movie_playing, bool views_in_use);
    /// Ends the rest, if there is one: what was set aside is built again.
    void wake(App& app);
    bool resting() const { return resting_; }

private:
    void rest(App& app);

    int quiet_frames_ = 0;
    bool resting_ = false;
};

}  // namespace trov::menu::screens
