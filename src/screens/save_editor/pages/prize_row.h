#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trov::save_editor {

class EditorRows;
struct CareerTexts;
struct Notice;
struct OpenSave;

/// "Receive prize cars": the prize sets that the save's results have earned and not yet given,
/// counted again whenever the save changes.
class PrizeRow {
public:
    PrizeRow(OpenSave& save, EditorRows& rows, const CareerTexts& texts, Notice& notice)
        : save_(save), rows_(rows), texts_(texts), notice_(notice) {}

    void prize_row();

private:
    void receive();

    OpenSave& save_;
    EditorRows& rows_;
    const CareerTexts& texts_;
    Notice& notice_;
    std::uint64_t prizes_waiting_ = 0;
    std::uint64_t prize_revision_ = static_cast<std::uint64_t>(-1);
};

/// What receiving the prize cars reports: the one car added by name, else the count, and the
/// cars that a full garage turned away.
std::string prize_message(const std::vector<std::string>& added, std::int32_t not_received);

}  // namespace trov::save_editor
