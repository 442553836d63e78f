// Drawing the editor over the race view, and its legend.

#include <SDL3/SDL_render.h>

#include <cmath>

#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "race/screen/editor/camera_editor.h"

namespace trov::race_screen {
namespace {

using Mount = race::CustomCamera::Mount;

/// A colour written as a word: red in the lowest byte, alpha in the top one.
constexpr Color word(std::uint32_t value) {
    // Each cast keeps the low eight bits after its shift, so word(0xc8968c8c) gives red 0x8c,
    // green 0x8c, blue 0x96 and alpha 0xc8.
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

constexpr Color kMirrorShade = word(0x5a000000);
constexpr Color kMuted = colors::kDim;
constexpr Color kMutedFrame = word(0xc8968c8c);
constexpr Color kHighlight = colors::kAccent;
constexpr Color kBarFill = word(0xdc1b1412);
constexpr Color kSelectedRow = colors::kHover;
constexpr Color kLabel = colors::kText;
constexpr Color kArrowPad = colors::kTrack;
constexpr Color kScreenShade = colors::kVeil;
constexpr Color kQuestionFill = colors::kPanel;

constexpr float kArrowPadWidth = 24;

// These three mounts share one legend, because on them the position is set with the seat sliders
// and dragging only aims.
bool seated(Mount mount) {
    return mount == Mount::hood || mount == Mount::incar || mount == Mount::roof;
}

/// Keeps the renderer's drawing inside a rectangle while it lives.
class ClipTo {
public:
    ClipTo(SDL_Renderer* renderer, const UiRect& rect) : renderer_(renderer) {
        // The earlier clip is read before the new one is set, because the destructor has to put it
        // back.
        had_clip_ = SDL_RenderClipEnabled(renderer_);
        SDL_GetRenderClipRect(renderer_, &saved_);
        // SDL clips in whole pixels, so the origin rounds down and the size rounds up: x 10.5 with
        // width 20.2 clips from 10 to 31.
        const SDL_Rect clip{
            static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
            static_cast<int>(std::ceil(rect.w)), static_cast<int>(std::ceil(rect.h))};
        SDL_SetRenderClipRect(renderer_, &clip);
    }
    // Passing null turns clipping off, which differs from restoring an empty rectangle when no
    // clip was set before.
    ~ClipTo() { SDL_SetRenderClipRect(renderer_, had_clip_ ? &saved_ : nullptr); }
    ClipTo(const ClipTo&) = delete;
    ClipTo& operator=(const ClipTo&) = delete;

private:
    SDL_Renderer* renderer_;
    SDL_Rect saved_{};
    bool had_clip_ = false;
};

}  // namespace

// The input kind picks the group of texts, then the page, then the mount. The mirror page is
// tested first because its controls are the same for every mount. The names in braces are prompts
// that draw_legend expands before measuring the text.
std::string CameraEditor::legend() const {
    const bool on_seat = seated(camera.mount);
    switch (input_kind) {
    case kPad:
        if (mirror_page) {
            return "Left stick: move    {L2}/{R2}: size    {Arrows}: menu, up to Save    "
                   "{L1}/{R1}: page    {Start}: save";
        }
        if (on_seat) {
            return "Right stick: aim    {Arrows}: menu and seat, up to Save    {L1}/{R1}: page    "
                   "{Start}: save    {Select}: hide";
        }
        return "Left stick: move    Right stick: rotate    {L2}/{R2}: down / up    {Arrows}: "
               "menu, up to Save    {Start}: save";
    case kTouch:
        if (mirror_page) {
            return "Drag: move the mirror    Pinch: size";
        }
        if (on_seat) {
            return "Drag: aim    The seat moves with its sliders";
        }
        return "Drag: rotate    Two fingers: move    Pinch: nearer / farther";
    default:
        if (mirror_page) {
            return "Drag: move the mirror    Wheel: size";
        }
        if (on_seat) {
            return "Drag: aim    Ctrl+wheel: zoom    The seat moves with its sliders";
        }
        return "Drag: rotate    Right drag: other way    Middle / Shift drag: move    Wheel: "
               "nearer    Ctrl+wheel: zoom";
    }
}

bool CameraEditor::rocking() const {
    // Any gesture, a focused bar button, the mirror page or a hidden editor rules rocking out. The
    // range test on selected must come before the row is indexed below.
    if (mirror_page || hidden || gesture_ != Gesture::none || bar_focus >= 0 || selected < 0 ||
        selected >= static_cast<std::int32_t>(rows.size())) {
        return false;
    }
    const Row& row = rows[static_cast<std::size_t>(selected)];
    return row.rocks && row.enabled;
}

// A control looks pressed only while a pointer is still down and the gesture began on that
// control; a drag of the view never lights a button.
bool CameraEditor::pressed_on(std::int32_t control) const {
    return gesture_ == Gesture::control && pressed_control_ == control && !pointers_.empty();
}

void CameraEditor::draw(Ui& ui, const Scene& scene) {
    // The rows are built before the layout, since the panel's height and scroll depend on how many
    // there are.
    build_rows();
    layout(ui.width, ui.height, ui.touch);
    // Drawing order is stacking order: the mirror's frame lies under the bar and panel, and the
    // question comes last so that its shade covers everything.
    draw_mirror_frame(ui, scene);
    if (!hidden) {
        ui.fill(layout_.bar.x, layout_.bar.y, layout_.bar.w, layout_.bar.h, kBarFill);
    }
    // The bar's buttons are drawn even while hidden, because Show is then the way back for a
    // pointer.
    draw_bar(ui);
    if (!hidden) {
        draw_panel(ui);
        draw_legend(ui);
    }
    if (confirming) {
        draw_confirmation(ui);
    }
}

void CameraEditor::draw_mirror_frame(Ui& ui, const Scene& scene) const {
    const UiRect& m = scene.mirror;
    // A mirror without width means the scene has none to frame.
    if (!mirror_page || hidden || m.w <= 0) {
        return;
    }
    Color frame = kHighlight;
    // A mirror that is switched off still gets a shade, a caption and a muted frame, so the player
    // can see where it would be.
    if (!camera.mirror) {
        ui.fill(m.x, m.y, m.w, m.h, kMirrorShade);
        ui.text_center_in(m.x, m.w, std::floor(m.y + (m.h - 8) / 2), "Mirror hidden", kMuted);
        frame = kMutedFrame;
    }
    ui.frame_round(m.x - 3, m.y - 3, m.w + 6, m.h + 6, 4, 1.5f, frame);
    // The handles are 6 by 6 and centred on the frame's corners. For a mirror from x 100 to 220
    // the frame runs from 97 to 223, and the handles start at 94 and 220.
    for (const float x : {m.x - 3, m.right() + 3}) {
        for (const float y : {m.y - 3, m.bottom() + 3}) {
            ui.fill_round(x - 3, y - 3, 6, 6, 1.5f, frame);
        }
    }
}

void CameraEditor::draw_bar(Ui& ui) const {
    // bar_focus counts places in this left to right order, not in buttons_, where Save is stored
    // before Cancel and Hide.
    const std::vector<const Button*> order = bar_order();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Button& button = *order[i];
        const bool focused = bar_focus == static_cast<std::int32_t>(i);
        const bool pressed = pressed_on(button.id);
        const UiRect& r = button.rect;
        if (button.id == kCameraTab || button.id == kMirrorTab) {
            // The comparison serves both tabs: on the camera page mirror_page is false, so the
            // camera tab gives false == false and is active.
            const bool active = (button.id == kMirrorTab) == mirror_page;
            const float radius = layout_.large ? 6 : 4;
            if (active || pressed) {
                ui.fill_round(r.x, r.y, r.w, r.h, radius, kSelectedRow);
                ui.fill_round(r.x + 6, r.bottom() - 3, r.w - 12, 2, 1, kHighlight);
            }
            if (focused) {
                ui.frame_round(r.x, r.y, r.w, r.h, radius, 1, kHighlight);
            }
            ui.text_center_in(r.x, r.w, std::floor(r.y + (r.h - 8) / 2), button.label,
                              active ? kHighlight : kMuted);
            continue;
        }
        ui.button(r, button.label, focused, pressed, button.id == kSave);
    }
    // The name needs the full bar of five buttons. While hidden there is only Show, and the
    // indices 1 and 2 below would lie outside the order.
    if (hidden || buttons_.size() < 5) {
        return;
    }
    const Button* mirror_tab = order[1];
    const Button* hide = order[2];
    const float left = mirror_tab->rect.right() + 10;
    const float right = hide->rect.x - 10;
    // On a narrow canvas the tabs and Hide may leave no room, and the name is then left out.
    if (right > left) {
        const std::string name = Ui::clip(camera.name, right - left);
        ui.text_center_in(left, right - left, std::floor((layout_.bar.h - 8) / 2), name,
                          kHighlight);
    }
}

void CameraEditor::draw_panel(Ui& ui) const {
    const UiRect& p = layout_.panel;
    ui.fill_round(p.x, p.y, p.w, p.h, 6, kBarFill);
    ui.frame_round(p.x, p.y, p.w, p.h, 6, 1, colors::kOutline);
    {
        // The clip lasts for this block only, so rows cut at the list's edges stay inside it while
        // the scrollbar is drawn unclipped.
        const ClipTo clip(ui.renderer, {p.x, layout_.list_top, p.w, layout_.list_height});
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // With rows 20 high and a scroll of 30, row 0 ends above the list and is skipped,
            // while row 1 starts 10 above it and shows its lower half.
            const float y = layout_.list_top + layout_.row_height * static_cast<float>(i) - scroll;
            if (y + layout_.row_height <= layout_.list_top ||
                y >= layout_.list_top + layout_.list_height) {
                continue;
            }
            draw_row(ui, rows[i], static_cast<std::int32_t>(i), y);
        }
    }
    if (rows_height() > layout_.list_height) {
        ui.scrollbar({p.x, layout_.list_top, p.w - 2, layout_.list_height}, rows_height(), scroll);
    }
}

void CameraEditor::draw_row(Ui& ui, const Row& row, std::int32_t index, float y) const {
    const UiRect& p = layout_.panel;
    const float h = layout_.row_height;
    // The selection is kept while the bar has the focus but not shown, so the pad's focus appears
    // in one place at a time.
    const bool is_selected = index == selected && bar_focus < 0;
    if (is_selected) {
        ui.fill_round(p.x + 3, y, p.w - 6, h, 4, kSelectedRow);
    }
    // Centres text 8 units high in the row; rounding down keeps it on a whole unit.
    const float text_y = std::floor(y + (h - 8) / 2);
    // Being disabled outranks being selected, so a disabled row stays muted even under the cursor.
    const Color label = !row.enabled ? kMuted : is_selected ? kHighlight : kLabel;
    ui.text(layout_.label_x, text_y, Ui::clip(row.label, layout_.value_x - layout_.label_x - 4),
            label);
    const float value_end = layout_.value_x + layout_.value_width;
    switch (row.kind) {
    case Row::Kind::slider:
        ui.slider(layout_.value_x, y + h / 2, layout_.track_width, row.position, is_selected,
                  row.enabled);
        ui.text_right(value_end, text_y, row.value, row.enabled ? kLabel : kMuted);
        break;
    case Row::Kind::button:
        // A button row without a value shows an arrow instead, so the column is not left blank.
        ui.text_right(value_end, text_y, row.value.empty() ? ">" : row.value, kMuted);
        break;
    case Row::Kind::choice: {
        const Color arrow = !row.enabled ? colors::kOutline : is_selected ? kHighlight : kMuted;
        float left = layout_.value_x;
        float right = value_end;
        // The touch layout puts each arrow on a pad 24 wide; otherwise an arrow takes 8. Either
        // way left and right move inwards, and the value is centred and clipped between them.
        if (layout_.large) {
            ui.fill_round(left, y + 4, kArrowPadWidth, h - 8, 5, kArrowPad);
            ui.fill_round(right - kArrowPadWidth, y + 4, kArrowPadWidth, h - 8, 5, kArrowPad);
            ui.text_center_in(left, kArrowPadWidth, text_y, "<", arrow);
            ui.text_center_in(right - kArrowPadWidth, kArrowPadWidth, text_y, ">", arrow);
            left += kArrowPadWidth;
            right -= kArrowPadWidth;
        } else {
            ui.text(left, text_y, "<", arrow);
            ui.text_right(right, text_y, ">", arrow);
            left += 8;
            right -= 8;
        }
        ui.text_center_in(left, right - left, text_y, Ui::clip(row.value, right - left),
                          row.enabled ? kLabel : kMuted);
        break;
    }
    }
}

void CameraEditor::draw_legend(Ui& ui) const {
    const std::string text = legend();
    // The prompts are expanded before measuring, since their drawn width differs from that of the
    // names in braces. The 16 leaves 8 on each side.
    const float w = std::ceil(Ui::text_width(Ui::expand_prompts(text))) + 16;
    const float x = std::floor((layout_.width - w) / 2);
    // Position and size must agree with CameraEditorLayout::legend_box, from which covered() tells
    // the HUD what to leave free. On a canvas 360 high the box runs from 327 to 342.
    const float y = layout_.height - 18 - 15;
    ui.fill_round(x, y, w, 15, 4, kBarFill);
    ui.text_center_in(x, w, y + 4, text, kMuted);
}

void CameraEditor::draw_confirmation(Ui& ui) const {
    ui.fill(0, 0, layout_.width, layout_.height, kScreenShade);
    const UiRect& keep = layout_.keep_button;
    const float box_h = layout_.large ? 96 : 76;
    // Works the box back from the Keep button, which lies 10 inside its left and bottom edges.
    // With height 76 and the button ending at 208, the top is 208 + 10 - 76 = 142. The heights 76
    // and 96 must match the layout's confirm_height.
    const UiRect box{keep.x - 10, keep.bottom() + 10 - box_h, 300, box_h};
    ui.fill_round(box.x, box.y, box.w, box.h, 8, kQuestionFill);
    ui.frame_round(box.x, box.y, box.w, box.h, 8, 1, colors::kOutline);
    const char* question =
        is_new ? "Leave without saving this camera?" : "Leave without saving your changes?";
    ui.text_center_in(box.x, box.w, box.y + 14, question, kLabel);
    ui.button(keep, "Keep editing", confirm_focus == 0, pressed_on(kKeepEditing));
    ui.button(layout_.leave_button, "Leave", confirm_focus == 1, pressed_on(kLeave));
}

}  // namespace trov::race_screen
