#pragma once

#include <string>
#include <vector>

namespace trov {

class Ui;
class Vfs;
class MenuInput;

/// The menu viewer's list of the disc's layouts and image sets in one language's folders, with
/// its cursor. Main thread only.
class MenuFileList {
public:
    enum class Command { none, open, close };

    /// Lists the files again when the language changed or nothing was listed yet.
    void refresh(const Vfs* vfs);
    Command update(const MenuInput& input);
    void draw(Ui& ui, const std::string& error) const;

    const std::vector<std::string>& files() const { return files_; }
    const std::string& selected() const { return files_[cursor_]; }
    const char* language() const;

private:
    std::vector<std::string> files_;
    bool rescan_ = true;
    int language_ = 0;
    int cursor_ = 0;
};

}  // namespace trov
