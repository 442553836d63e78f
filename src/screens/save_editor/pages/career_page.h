#pragma once

#include <cstdint>
#include <string>

namespace trov::save_editor {

class EditorRows;
struct OpenSave;

/// An amount of money as the editor shows it: "1,234,567 Cr.".
std::string credits(std::int64_t amount);

/// The Career page: money, the career's counters and the endings seen.
class CareerPage {
public:
    CareerPage(OpenSave& save, EditorRows& rows) : save_(save), rows_(rows) {}

    void build_career();

private:
    void money();
    void progress();
    void endings();

    OpenSave& save_;
    EditorRows& rows_;
};

}  // namespace trov::save_editor
