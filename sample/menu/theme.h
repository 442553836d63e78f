#pragma once

#include "sample/menu/layout.h"

/// The look that all menus of the sample disc share: night blue, with amber for the focus.
namespace trov::sample::theme {

inline constexpr menu::Rgba kText = {232, 238, 247};
inline constexpr menu::Rgba kQuietText = {142, 160, 186};
inline constexpr menu::Rgba kAccent = {255, 176, 32};
inline constexpr menu::Rgba kTextOnAccent = {16, 22, 36};

// The text fonts' plain pages: the menus draw on their own cards.
inline constexpr const char* kSmallFont = "sw_12#1";
inline constexpr const char* kBodyFont = "sw_16#1";
inline constexpr const char* kTitleFont = "sw_20#1";
inline constexpr int kTitleSize = 20;  ///< the title font's, for measuring its lines

inline constexpr float kBackdropDepth = 0;
inline constexpr float kPanelDepth = 10;
inline constexpr float kLabelDepth = 20;
inline constexpr float kItemDepth = 30;

/// Fills the canvas.
Element backdrop(Layout& layout);

/// A dark, nearly opaque card with a fine edge.
Element panel(Layout& layout, std::string name, const Box& box);

/// A dialog's card: a panel that hides whatever stands behind it, so that only the dialog reads.
Element card(Layout& layout, std::string name, const Box& box);

/// A slanted plate with a caption, in its plain or its focused look.
Element plate(Layout& layout, std::string name, const Box& box, std::string caption, bool focused);

/// A plate that has its focused look as its alternative: a menu item.
Element button(Layout& layout, const std::string& name, const Box& box, const std::string& caption);

/// A place on a map, as a menu item: its name on a plate above a pin, whose head is the middle of
/// the box, where the map's pointer points. The plate takes the upper half of the box.
Element place(Layout& layout, const std::string& name, const Box& box, const std::string& caption);

/// A place on a map whose plate carries no name, for a map that may darken its places: the map
/// names it with `map_spot_name`, which no darkening reaches. Focused, its plate stays dark within
/// an amber rim, so that the light name reads in every look.
Element map_spot(Layout& layout, const std::string& name, const Box& box);

/// The caption of the map spot `name` that stands at `spot`, over its plate.
Element map_spot_name(const std::string& name, const Box& spot, std::string caption);

/// A map's pointer, whose tip is the picture's top left corner: a flow that stands it there on a
/// place's pin hangs it below the place's name.
Picture map_pointer_picture();

/// A screen in the page that shows the menus' movie ("mpeg"), or the course under a picker's
/// cursor (a longer class starting "mpeg"): its movie while that plays, else its still.
Element movie_screen(std::string class_name, const Box& box);

/// Where the title, theater and arcade pages show the menus' movie, right of their items.
inline constexpr Box kMovieScreen = {316, 112, 288, 216};

/// The menus' movie over the whole page, just in front of its backdrop: a page's moving
/// background.
Element movie_backdrop();

/// A title along the top of `area`, over an amber rule.
void add_heading(menu::Layer& layer, const Box& area, std::string title);

}  // namespace trov::sample::theme
