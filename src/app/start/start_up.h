#pragma once

#include <string>
#include <vector>

#include "app/launch/launch_options.h"

namespace trov {

class App;
struct IniDocument;

/// The application's start-up, step by step: the run's metadata, log and arguments, SDL, the
/// configuration, the window and what draws into it, the services, the disc and the first screens,
/// then rich presence and the update check. It lives for the one call of `App::init` and fills in
/// the application it is given. Main thread only.
class StartUp {
public:
    explicit StartUp(App& app) : app_(app) {}

    /// False when the program cannot run; `App::shutdown` undoes what was done either way.
    bool run(int argc, char** argv);

private:
    /// Takes the user data folder, opens the log, and reads the arguments. False, with nothing
    /// written, when another copy of the game holds the folder.
    bool begin_run(int argc, char** argv);
    /// Takes the lock of `folder`, or says who holds it (by the arguments of `args_folder`) and
    /// gives false. Why no lock could be taken at all goes to `unlocked`.
    bool hold_data_folder(const std::string& folder, const std::string& args_folder,
                          std::vector<std::string>& unlocked);
    /// The command line, then the lines of "args.txt".
    void read_arguments(const std::string& folder);
    bool start_sdl();
    /// False when another copy holds the save folder that the configuration names.
    bool load_config();
    /// False, said in the log, when a switch would have the run write over the disc it opens or
    /// another file it reads, by any name: the run ends before it opens the disc.
    bool leaves_its_inputs_alone() const;
    /// Takes the configured save folder, when one is chosen, as the data folder is taken.
    bool use_configured_save_folder(const IniDocument& config);
    /// What killed runs left half-made: mod installs and online packages, temporary files in the
    /// data folder, video exports.
    void sweep_what_dead_runs_left();
    bool create_window();
    bool create_renderer(VideoOptions video);
    void create_gpu(const render::GpuOptions& options);
    /// The settings that act on the window get it once it and its renderer exist.
    void attach_window();
    void apply_pace();
    void create_services();
    void create_audio();
    /// False when a scripted run that needs its disc cannot go on without it.
    bool open_first_disc();
    void push_first_screens();
    /// Rich presence, then the update check; scripted runs only when their variables ask.
    void start_presence_and_updates();

    App& app_;
    Arguments command_line_;
    Arguments args_;
    LaunchOptions options_;
};

}  // namespace trov
