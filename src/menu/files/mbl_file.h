#pragma once

#include "core/bytes/bytes.h"

namespace trov::menu {

/// What confirming an item does.
enum class ItemKind : std::uint8_t { open, popup, finish, back, choice };

struct MblItem {
    static constexpr std::uint16_t kKindMask = 0x000F;
    static constexpr std::uint16_t kSideways = 0x0010;  ///< Choices cycle with left and right.
    static constexpr std::uint16_t kWrap = 0x0020;      ///< Choices go round.

    std::string name;         ///< Also that of the layout's element that shows the item.
    std::string slide_layer;  ///< Slides in while the item has the focus.
    std::string focus_layer;  ///< Shows while the item has the focus.
    std::string action;
    std::string link;  ///< The page it opens.
    std::int16_t param = 0;
    std::uint16_t flags = 0;
    std::vector<MblItem> items;  ///< The choices of a choice item.

    ItemKind kind() const { return static_cast<ItemKind>(flags & kKindMask); }
};

struct MblPage {
    static constexpr std::uint16_t kRow = 0x0001;  ///< The items stand side by side.
    static constexpr std::uint16_t kWrapFocus = 0x0002;
    static constexpr std::uint16_t kFadeIn = 0x0004;
    static constexpr std::uint16_t kFadeOut = 0x0008;
    static constexpr std::uint16_t kConfirmSheen = 0x0040;
    static constexpr std::uint16_t kConfirmFlash = 0x0080;
    static constexpr std::uint16_t kConfirmFeedback = kConfirmSheen | kConfirmFlash;
    static constexpr std::uint16_t kCancel = 0x0100;

    std::string name;
    std::uint16_t scene = 0;  ///< The number of the layout file that draws the page.
    std::uint16_t flags = 0;
    std::string backdrop;  ///< A page whose default layer is drawn underneath.
    std::string back;      ///< The page that cancel opens.
    std::string back_action;
    std::vector<MblItem> items;
};

/// A menu flow file: what the pages of a menu set do. How they look is in the set's PMB files.
struct MblFile {
    bool legacy = false;  ///< The records are of a short form, without actions or back links.
    std::uint32_t page_size = 0;
    std::vector<MblPage> pages;

    static bool is_mbl(ByteSpan bytes);

    /// Throws FormatError.
    static MblFile parse(ByteSpan bytes);

    /// An index into `pages`, or -1.
    int find_page(std::string_view name) const;
};

}  // namespace trov::menu
