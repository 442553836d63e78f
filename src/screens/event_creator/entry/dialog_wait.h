#pragma once

#include <optional>
#include <string>

#include "menu/flow/panels/file_dialogs.h"

namespace trov {

class App;
class Ui;
struct HitList;

namespace event_creator {

/// A file window that the event creator waits for: a PNG to read for a picture, or where to write
/// an export. Its answer comes in a later frame; while it is open only the wait box's Cancel,
/// Triangle and Circle act. Main thread only.
class DialogWait {
public:
    using Kind = menu::flow::FileDialogs::Kind;

    /// A chosen file and the name to show for it.
    struct Answer {
        Kind kind;
        std::string path;
        std::string name;
    };

    /// Shows the window; false when this platform has no file windows.
    bool open(App& app, Kind kind, const std::string& suggested);
    /// The answer once the window closed with a file; nothing while it is open or cancelled.
    std::optional<Answer> poll(App& app);
    /// Stops waiting; the window itself stays.
    void stop_waiting(App& app);

    bool waiting() const { return waiting_; }

    /// The wait box with its Cancel button, a hit of kind 5.
    void render(Ui& ui, HitList& hits) const;

private:
    bool waiting_ = false;
    Kind kind_ = Kind::open_picture;
};

}  // namespace event_creator
}  // namespace trov
