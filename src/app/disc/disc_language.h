#pragma once

#include <memory>
#include <string>
#include <vector>

#include "disc/release/language.h"

namespace trov {

class Vfs;
struct IniDocument;

/// Which of the open disc's languages the game plays in: those whose menus are on the disc, the
/// player's choice as the disc's region keeps it in the section `zv3menu`, and `TROV_LANG`.
/// Languages travel as their two-letter codes. Owned by `App`; main thread only.
class DiscLanguage {
public:
    /// Both live as long as the application; `vfs` is empty while no disc is open.
    DiscLanguage(const std::shared_ptr<Vfs>& vfs, IniDocument& config);

    bool has_menus(text::Language language) const;
    std::vector<text::Language> playable() const;
    std::vector<std::string> codes() const;
    /// The language in force.
    std::string code() const;
    /// The configuration key under which this disc's region keeps its choice.
    std::string key() const;
    bool chosen() const;
    /// Puts the forced, stored or best language in force on a newly opened disc.
    void apply();
    /// What `choose` did with a language.
    enum class Choice { refused, stored, switched };
    /// Stores a playable language and puts it in force. The caller saves the configuration unless
    /// it was refused.
    Choice choose(const std::string& wanted);

private:
    const std::shared_ptr<Vfs>& vfs_;
    IniDocument& config_;
};

}  // namespace trov
