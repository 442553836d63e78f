#pragma once

#include <unordered_map>

#include "app/ui/font/ui_font.h"

namespace trov::ui_font {

/// The lender of glyph images and its answers so far, refusals included.
struct Borrowed {
    BorrowedFont provider;
    std::unordered_map<std::uint32_t, std::optional<BorrowedGlyph>> cache;
    int generation = 0;  ///< rises with each new provider, which makes older atlases stale

    const BorrowedGlyph* find(std::uint32_t code);
};

Borrowed& borrowed();

}  // namespace trov::ui_font
