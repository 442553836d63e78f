#include "core/text/strings.h"
#include "menu/files/page_names.h"
#include "sample/cars/car_models.h"
#include "sample/cars/catalogue.h"
#include "sample/cars/events.h"
#include "sample/disc/content.h"
#include "sample/menu/arcade_pictures.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/theme.h"
#include "sample/menu/title_menus.h"

// The arcade's pages. The pickers have no items: their entries are templates in the layer
// "hidden", which the game flow turns into a carousel.

namespace trov::sample {
namespace {

using namespace arcade_art;

struct CourseEntry {
    const char* code;
    const char* title;
    const char* doc;
    std::uint32_t ground;
    std::uint32_t road;
    std::uint32_t sky;
};

const CourseEntry kCourses[] = {
    {"crestpark", "Crest Park", "Fast sweepers over a wooded ridge.", 0x2F5A2A, 0x3A3C40, 0x86B4E0},
    {"harbour", "Harbour Lights", "Tight corners between the quays, after dark.", 0x283448,
     0x2A2C30, 0x1A2440},
    {"islanddirt", "Island Trail", "Loose gravel through the dunes; dirt cars only.", 0xB89060,
     0x8A6A44, 0xA8D0F0},
    {"testcourse", "Test Loop", "A plain loop for trying out a car's setup.", 0x5A6A4A, 0x44464C,
     0xB8C8D8},
};

/// The Vexlin disc's further courses, after the three above.
const CourseEntry kVexlinCourses[] = {
    {"testcourse", "Test Course", "A banked oval: flat out from bend to bend.", 0x3A5A3A, 0x404248,
     0x9AB8D8},
    {"crestmirror", "Crest Park Mirrored", "The ridge's sweepers, every turn the other way.",
     0x2F5A2A, 0x3A3C40, 0x86B4E0},
    {"harbourmirror", "Harbour Lights Mirrored", "The quays after dark, turned about.", 0x283448,
     0x2A2C30, 0x1A2440},
    {"crestnight", "Crest Park by Night", "The wooded ridge after dark, under its lamps.", 0x18301A,
     0x2A2C30, 0x141C30},
    {"harbourday", "Harbour by Day", "The quays in daylight, dry and bright.", 0x5A6A80, 0x3A3C40,
     0x9AC4F0},
    {"crestnightmirror", "Crest Park by Night, Mirrored", "After dark, every turn the other way.",
     0x18301A, 0x2A2C30, 0x141C30},
    {"ovalmirror", "Test Course Mirrored", "The banked oval, the other way round.", 0x3A5A3A,
     0x404248, 0x9AB8D8},
};

struct ClassEntry {
    const char* key;
    const char* title;
    const char* doc;
    const char* letter;
    std::uint32_t colour;
};

const ClassEntry kClasses[] = {
    {"class_c", "Class C", "Light cars with little power: learn the lines.", "C", 0x4A8A3A},
    {"class_b", "Class B", "Quicker cars and closer racing.", "B", 0x3A6AB0},
    {"class_a", "Class A", "Strong cars for the practised driver.", "A", 0xB07A20},
    {"class_s", "Class S", "The fastest road cars of the disc.", "S", 0xB02A2A},
    {"class_dirt", "Dirt", "Rally cars for the gravel trail.", "D", 0x8A6A44},
    {"home_garage", "Your garage", "Race a car of your career's garage.", "G", 0x5A5A6A},
    {"guest_garage", "Guest garage", "Race a car of a friend's garage.", "F", 0x6A4A8A},
};

constexpr Box kStrip = {170, 64, 300, 36};
constexpr Box kCoursePreview = {150, 150, 340, 180};
constexpr float kIconWidth = 44;
constexpr float kIconHeight = 30;
// Each half of the two-player page has a strip of its own, narrow enough that all seven classes
// fit in it side by side.
constexpr int kSplitIconWidth = 36;
constexpr int kSplitIconHeight = 24;
constexpr float kTemplateDepth = 40;
/// The 3D car's: the flow blurs what lies below it while the car's settings are chosen.
constexpr float kCarDepth = 30;

const TextLook kTitleText = {theme::kTitleFont, theme::kText, Align::centre};
const TextLook kDocText = {theme::kBodyFont, theme::kQuietText, Align::centre};
const TextLook kSmallText = {theme::kSmallFont, theme::kText, Align::left};
/// The car's figures, which the page draws at six tenths of their size: the body font, outlined,
/// so that they read at that size over the dark page and the car's reflection alike.
const TextLook kFigureText = {"sw_16", theme::kText, Align::left};

/// An item-less page whose templates go into its hidden layer.
class Picker {
public:
    Picker(MenuSetWriter& set, const std::string& name, std::string title)
        : page_(set.page(name, std::move(title))),
          hidden_(layer_of(page_.page, menu::kHiddenLayer)) {}

    Layout& layout() { return page_.layout; }
    void add(Element element) { hidden_.elements.push_back(std::move(element)); }

    void picture(std::string name, const Box& box, const Picture& picture) {
        add(page_.layout.picture(std::move(name), box, picture, kTemplateDepth));
    }

    void text(std::string name, const Box& box, std::string text, const TextLook& look) {
        add(label(std::move(name), box, std::move(text), look, kTemplateDepth));
    }

    /// The strip, its arrows, the cross mark and the bar that lets entries slide. The arrows
    /// stand `arrow_x` in from the page's sides, at `arrow_y`.
    void frame(const std::string& strip, const Box& box, float arrow_x = 96, float arrow_y = 220) {
        add(blank(strip, box, kTemplateDepth - 5));
        add(blank("cross_bar", {319, box.y + box.h + 2, 2, 2}, 1));
        picture("arrow_l", {arrow_x, arrow_y, 24, 24}, arrow(-1, rgb(0xFFB020), 24));
        picture("arrow_r", {menu::kCanvasWidth - arrow_x - 24, arrow_y, 24, 24},
                arrow(1, rgb(0xFFB020), 24));
        picture("x", {0, 0, 20, 20}, cross(20));
    }

    PageWriter& page() { return page_; }

private:
    PageWriter page_;
    menu::Layer& hidden_;
};

void add_top_page(MenuSetWriter& set) {
    PageWriter top = set.page(menu::page::kArcadeTop, "Arcade")
                         .finish("single_race", "Single race", "single_race")
                         .hint("Race five opponents at the level you choose.")
                         .finish("time_attack", "Time attack", "time_attack")
                         .hint("Alone on the course, as many laps as you like.")
                         .finish("compulsory", "Time trial", "compulsory")
                         .hint("A set car on a set course, against the clock.")
                         .finish("two_player_battle", "Two players", "two_player_battle")
                         .hint("Split screen: each player chooses a car.")
                         .finish("goodies", "Goodies", "goodies")
                         .hint("The endings of the arcade, once you have won them.")
                         .finish("load_guest_garage", "Guest garage", "load_guest_garage")
                         .hint("Load a friend's career save to race its cars.")
                         .finish("i_link_battle", "Online battle", "i_link_battle")
                         .hint("Race other players over a LAN or the internet.");
    layer_of(top.page).widgets.push_back(theme::movie_screen("mpeg", theme::kMovieScreen));
    menu::Layer& hidden = layer_of(top.page, menu::kHiddenLayer);
    const auto add_badge = [&](const std::string& name, const std::string& caption,
                               std::uint32_t colour) {
        Element badge = top.layout.picture(name, {0, 6, 62, 18},
                                           arcade_art::badge(rgb(colour), 62, 18), kTemplateDepth);
        hidden.elements.push_back(
            with_text(std::move(badge), caption, {theme::kSmallFont, theme::kText, Align::centre}));
    };
    const char* levels[][2] = {
        {"easy", "Easy"}, {"normal", "Normal"}, {"hard", "Hard"}, {"pro", "Pro"}};
    for (const auto& [level, caption] : levels) {
        add_badge(std::string("history_level_") + level, caption, 0x27395A);
    }
    for (const ClassEntry& entry : kClasses) {
        const std::string key = entry.key;
        add_badge(key.starts_with("class_") ? "history_" + key : "history_class_" + key,
                  entry.title, entry.colour);
    }
}

/// The level page's movie, as tall for its width as the others'.
constexpr Box kLevelMovieScreen = {376, 112, 228, 171};

/// Holding L1 and R1 turns the hard item into the hidden pro level.
void add_level_page(MenuSetWriter& set) {
    PageWriter page = set.page(menu::page::kLevel, "Level")
                          .finish("easy", "Easy", "")
                          .hint("Relaxed opponents.")
                          .finish("normal", "Normal", "")
                          .hint("Opponents who race you hard.")
                          .finish("hard", "Hard", "");
    page.flow.items.back().focus_layer = "layer3";
    const Box text_box = {48, 28, 544, 24};
    const Box level_box = {300, page.page.items.back().y, 60, 30};
    const TextLook hint = {theme::kBodyFont, theme::kQuietText};
    layer_of(page.page, "layer3").elements = {
        label("text_hard", text_box, "Quick opponents who rarely slip.", hint, theme::kLabelDepth),
        page.layout.picture("level_p3", level_box, badge(0xB02A2A, 60, 30), theme::kLabelDepth)};
    layer_of(page.page, "layer4").elements = {
        label("text_pro", text_box, "The hidden level: the fastest field of all.", hint,
              theme::kLabelDepth),
        page.layout.picture("level_p4", level_box, badge(0xFFB020, 60, 30), theme::kLabelDepth)};
    // Right of the badge that stands beside the hard item.
    layer_of(page.page).widgets.push_back(theme::movie_screen("mpeg", kLevelMovieScreen));
    const Element& hard = page.page.items.back();
    const Box hard_box = hard.box();
    Element pro = theme::plate(page.layout, "pro", hard_box, "Pro", false);
    Element pro_focused = theme::plate(page.layout, "pro_a", hard_box, "Pro", true);
    layer_of(page.page, menu::kHiddenLayer).elements = {std::move(pro), std::move(pro_focused)};
}

void add_course_entry(Picker& picker, const CourseEntry& course) {
    const std::string code = course.code;
    picker.picture(code, kCoursePreview,
                   course_preview(rgb(course.ground), rgb(course.road), rgb(course.sky), 170, 90));
    picker.text(code + "_logo", {150, 336, 340, 26}, course.title, kTitleText);
    picker.text(code + "_doc", {110, 116, 420, 24}, course.doc, kDocText);
    picker.picture(code + "_mini", {0, 0, kIconWidth, kIconHeight},
                   course_preview(rgb(course.ground), rgb(course.road), rgb(course.sky), 44, 30));
}

void add_course_picker(MenuSetWriter& set, bool vexlin) {
    Picker picker(set, menu::page::kSelectCourse, "Course");
    for (const CourseEntry& course : kCourses) {
        add_course_entry(picker, course);
    }
    if (vexlin) {
        for (const CourseEntry& course : kVexlinCourses) {
            add_course_entry(picker, course);
        }
    }
    picker.picture("arrow", {314, 136, 12, 12}, arrow(2, rgb(0xFFB020), 12));
    picker.frame("mini_courses", kStrip);
    // Over the painted preview: the course's movie while it plays, else its still.
    Element preview = theme::movie_screen("mpeg_course", kCoursePreview);
    preview.z = kTemplateDepth + 5;
    layer_of(picker.page().page).widgets.push_back(std::move(preview));
}

void add_class_picker(MenuSetWriter& set) {
    Picker picker(set, menu::page::kSelectClass, "Class");
    for (const ClassEntry& entry : kClasses) {
        const std::string key = entry.key;
        Element logo = picker.layout().picture(key + "_logo", {220, 190, 200, 110},
                                               badge(rgb(entry.colour), 100, 56), kTemplateDepth);
        picker.add(with_text(std::move(logo), entry.title, kTitleText));
        picker.text(key + "_doc", {110, 140, 420, 24}, entry.doc, kDocText);
        Element mini = picker.layout().picture(key + "_mini", {0, 0, kIconWidth, kIconHeight},
                                               badge(rgb(entry.colour), 44, 30), kTemplateDepth);
        picker.add(with_text(std::move(mini), entry.letter,
                             {theme::kBodyFont, theme::kText, Align::centre}));
    }
    picker.picture("arrow", {314, 170, 12, 12}, arrow(2, rgb(0xFFB020), 12));
    picker.frame("mini_classes", kStrip);
}

/// The car's picture with its name under it, for the two-player page.
Element car_picture(Layout& layout, const std::string& name, const Box& box, std::size_t car) {
    Picture picture(150, 75, rgb(0, 0));
    picture.paste(car_side(rgb(sample_paints(car).front().rgb), 150, 55), 0, 0);
    Element element = layout.picture(name, box, picture, kTemplateDepth);
    element.type = 1;  // An entry of the car page.
    return with_text(std::move(element), sample_cars()[car].name,
                     {theme::kTitleFont, theme::kText, static_cast<Align>(7)});
}

/// The one-player page's entry: the car's name under the strip, as the 3D car above shows the car.
Element car_name(const std::string& name, std::size_t car) {
    Element element =
        label(name, {170, 34, 300, 26}, sample_cars()[car].name, kTitleText, kTemplateDepth);
    element.type = 1;  // An entry of the car page.
    return element;
}

/// Where a car page puts what it shows beside the car: the first rating (its caption, and its
/// gauge `gauge_x` to the right of it) and the step to each next one, the colours, the rows of
/// choices that follow the car's, and their titles.
struct DetailRows {
    float ratings_top = 336;
    float ratings_pitch = 0;
    float ratings_step = 116;
    float gauge_x = 84;
    float gauge_size = 12;
    float chip_y = 232;
    float choices_y = 200;
    float assists_y = 160;
    float titles_y = 250;
};

/// The one-player page leaves the middle of the page to its car and its floor reflection: the
/// ratings stand in a row above the car, the colours right of it.
constexpr DetailRows kBesideTheCar;

/// Each half of the two-player page shows its car in its upper middle, under the car's picture
/// and name, so the rest stands below the car and its floor reflection, above the strip of cars
/// at the page's foot; the colours to the right.
constexpr DetailRows kUnderTheCar = {.ratings_top = 150,
                                     .ratings_pitch = 28,
                                     .ratings_step = 0,
                                     .gauge_x = 120,
                                     .gauge_size = 10,
                                     .chip_y = 130,
                                     .choices_y = 110,
                                     .assists_y = 110,
                                     .titles_y = 144};

/// The rows after the car choice: the gearbox and the tyres, each choice in its two looks.
void add_setting_templates(Picker& picker, const std::string& suffix, float x_shift,
                           const DetailRows& rows) {
    const char* choices[][2] = {{"auto", "Automatic"},
                                {"manu", "Manual"},
                                {"racing", "Racing tyres"},
                                {"dri", "Drift tyres"}};
    float second = 0;
    for (const auto& [name, caption] : choices) {
        // The second choice of a row stands beside the first where the page draws them in place.
        const Box box = {x_shift + second, rows.choices_y, 130, 30};
        second = second == 0 ? 140 : 0;
        picker.add(
            theme::plate(picker.layout(), std::string(name) + "_yes" + suffix, box, caption, true));
        picker.add(
            theme::plate(picker.layout(), std::string(name) + "_no" + suffix, box, caption, false));
    }
    picker.text("gear_title" + suffix, {x_shift, rows.titles_y, 200, 24}, "Gearbox", kTitleText);
}

/// A colour chip, and the step from one to the next down the column.
constexpr float kChipWidth = 24;
constexpr float kChipHeight = 12;
constexpr float kChipPitch = 18;

/// The page centres its arrows on the colours before and after the chosen one; each arrow so
/// spans its neighbour chip and shows only in the gap between that chip and the chosen one, so
/// that the two arrows bracket the chosen colour and cover no other.
Picture colour_arrow(bool up) {
    constexpr int kScale = 2;
    constexpr int kWidth = static_cast<int>(kChipWidth) * kScale;
    constexpr int kHeight = static_cast<int>(2 * kChipPitch - kChipHeight) * kScale;
    constexpr int kGap = static_cast<int>(kChipPitch - kChipHeight) * kScale;
    Picture picture(kWidth, kHeight, rgb(0, 0));
    // Picture rows run downward: the chosen colour lies below the upper arrow, above the lower.
    picture.paste(arrow(up ? 2 : -2, rgb(0xE8EEF7), kGap), (kWidth - kGap) / 2,
                  up ? kHeight - kGap : 0);
    return picture;
}

/// How a car page shows its ratings: rings that the page draws about a point, or bars that it cuts
/// to the rating's length from the left.
enum class Gauges { rings, bars };

/// A rating's bar under its caption, over a dim track of the bar's whole length.
void add_gauge_bar(Picker& picker, const std::string& name, const Box& box) {
    constexpr int kScale = 2;
    const int width = static_cast<int>(box.w) * kScale;
    const int height = static_cast<int>(box.h) * kScale;
    // Lit from above, the same down every column, so that cutting it short keeps its look.
    const Picture bar = Picture::paint(
        width, height, [](Vec2 uv) { return mix_colours(rgb(0xFFD060), rgb(0xE08A10), uv.y); });
    picker.add(picker.layout().picture(name, box, bar, kTemplateDepth));
    Picture track(width, height, rgb(0x1A2438, 0xC0));
    layer_of(picker.page().page)
        .elements.push_back(
            picker.layout().picture(name + "_track", box, track, kTemplateDepth - 1));
}

/// Ratings, colours and the line of specifications; the career fills them in. The colours stand at
/// `chip_x`, inside the same half of the page as the ratings.
void add_car_details(Picker& picker, const std::string& suffix, float x, float chip_x,
                     const DetailRows& rows, Gauges gauges) {
    const char* ratings[][2] = {
        {"handling", "Handling"}, {"speed", "Speed"}, {"acceleration", "Acceleration"}};
    float y = rows.ratings_top;
    const float gauge = rows.gauge_size;
    for (const auto& [name, caption] : ratings) {
        picker.text(name + suffix, {x, y, rows.gauge_x - 10, 18}, caption, kSmallText);
        const std::string gauge_name = std::string(name) + "_gauge" + suffix;
        if (gauges == Gauges::bars) {
            // Under its caption, which the page draws at three quarters of its size about its
            // middle, from where the caption's letters begin.
            const float caption_left = x + (rows.gauge_x - 10) * (1 - 0.75f) / 2;
            add_gauge_bar(picker, gauge_name, {caption_left, y - 10, rows.ratings_step - 16, 6});
        } else {
            picker.add(blank(gauge_name, {x + rows.gauge_x, y + 9 - gauge / 2, gauge, gauge},
                             kTemplateDepth));
        }
        x += rows.ratings_step;
        y -= rows.ratings_pitch;
    }
    picker.add(blank("color_chip" + suffix, {chip_x, rows.chip_y, kChipWidth, kChipHeight},
                     kTemplateDepth));
}

/// The Vexlin edition's driving aids, a row after the gearbox.
void add_assist_templates(Picker& picker, const std::string& suffix, float x_shift,
                          const DetailRows& rows) {
    const char* captions[] = {"Both aids", "Traction", "No aids"};
    for (int i = 0; i < 3; ++i) {
        const Box box = {x_shift + 100 * static_cast<float>(i), rows.assists_y, 96, 30};
        const std::string name = "assist_" + std::to_string(i);
        picker.add(theme::plate(picker.layout(), name + "_yes" + suffix, box, captions[i], true));
        picker.add(theme::plate(picker.layout(), name + "_no" + suffix, box, captions[i], false));
    }
    picker.text("assist_title" + suffix, {x_shift, rows.titles_y, 200, 24}, "Driving aids",
                kTitleText);
}

/// The Vexlin edition's classes name their cars by the opponents' labels.
void add_vexlin_entry(Picker& picker, const std::string& label, std::size_t car) {
    const std::string entry = opponent_label(label);
    picker.add(car_name(entry, car));
    picker.picture(entry + "_mini", {0, 0, kIconWidth, kIconHeight},
                   car_side(rgb(sample_paints(car).front().rgb), 44, 30));
}

void add_car_picker(MenuSetWriter& set, bool vexlin) {
    Picker picker(set, menu::page::kSelectCar, "Car");
    layer_of(picker.page().page).widgets.push_back(theme::movie_backdrop());
    if (vexlin) {
        add_assist_templates(picker, "", 0, kBesideTheCar);
    }
    for (std::size_t i = 0; i < sample_cars().size(); ++i) {
        const std::string& label = sample_cars()[i].label;
        // The page's entries are the arcade's cars, named as its classes list them; the Vexlin
        // edition picks its cars by the opponents' labels below.
        const std::string arcade = arcade_label(label);
        const std::string entry = vexlin ? label : arcade;
        picker.add(car_name(entry, i));
        // The icon in the paint that the page first shows the car in, before the disc car's own,
        // since a mod car's icon and name are copied from the first icon and its entry. The first
        // car's has a copy named with a leading "_", which the online pickers match all the same.
        const Picture icon = car_side(rgb(sample_paints(i).front().rgb), 44, 30);
        picker.picture(entry + "_mini", {0, 0, kIconWidth, kIconHeight}, icon);
        picker.picture((entry == label ? arcade : label) + "_mini", {0, 0, kIconWidth, kIconHeight},
                       icon);
        if (i == 0) {
            picker.picture("_" + arcade + "_mini", {0, 0, kIconWidth, kIconHeight}, icon);
        }
        if (vexlin) {
            add_vexlin_entry(picker, label, i);
        }
    }
    // The Vexlin edition draws its ratings as bars, the arcade as rings.
    add_car_details(picker, "", 40, 578, kBesideTheCar, vexlin ? Gauges::bars : Gauges::rings);
    picker.picture("arrow_up", {0, 0, kChipWidth, 2 * kChipPitch - kChipHeight},
                   colour_arrow(true));
    picker.picture("arrow_down", {0, 0, kChipWidth, 2 * kChipPitch - kChipHeight},
                   colour_arrow(false));
    picker.text("color_name", {540, 290, 100, 18}, "", kSmallText);
    picker.text("color_selection", {540, 308, 100, 18}, "Colour", kSmallText);
    // The car's figures rise 160 from here, drawn at six tenths of this box: left of the arrows
    // and the car, and below the ratings. They lie under the 3D car, so that the blur over the
    // page while the gearbox and tyres are chosen takes them with it.
    picker.add(label("flow_spec", {30, 50, 80, 14}, "", kFigureText, kCarDepth - 5));
    // The 3D car's box, whose picture the car's paint mirrors.
    picker.add(picker.layout().picture("car", menu::kWholeCanvas, showroom(32), kCarDepth));
    add_setting_templates(picker, "", 0, kBesideTheCar);
    // The arrows keep to the page's sides and above the rising specifications, clear of the car.
    picker.frame("mini_cars", kStrip, 84, 226);
}

void add_compulsory_picker(MenuSetWriter& set) {
    Picker picker(set, menu::page::kSelectCompulsory, "Time trial");
    const CourseEntry& course = kCourses[0];
    const Picture preview =
        course_preview(rgb(course.ground), rgb(course.road), rgb(course.sky), 170, 90);
    picker.picture("AT010001", {150, 150, 340, 180}, preview);
    picker.text("AT010001_logo", {150, 336, 340, 26}, "Crest Park, Arden Coupe", kTitleText);
    picker.text("AT010001_doc", {110, 116, 420, 24}, "One car, one course, one clock.", kDocText);
    picker.picture("AT010001_mini", {0, 0, kIconWidth, kIconHeight},
                   course_preview(rgb(course.ground), rgb(course.road), rgb(course.sky), 44, 30));
    for (const char* name : {"record", "first", "second", "third", "power", "weight"}) {
        picker.text(
            name, {500, 300 - 20 * static_cast<float>(std::string_view(name).size() % 6), 120, 18},
            "", kSmallText);
    }
    picker.picture("arrow", {314, 136, 12, 12}, arrow(2, rgb(0xFFB020), 12));
    picker.add(blank("car", menu::kWholeCanvas, kCarDepth));
    picker.frame("mini_cars", kStrip);
}

/// Two players side by side: the left half is the first player's, the right the second's.
void add_split_picker(MenuSetWriter& set, bool vexlin) {
    Picker picker(set, menu::page::kSelectCar2p, "Two players");
    layer_of(picker.page().page).widgets.push_back(theme::movie_backdrop());
    // The cars stand where a heading would: the page's name goes to the foot instead.
    std::erase_if(layer_of(picker.page().page).elements, [](const Element& element) {
        return element.name == "title" || element.name == "title_rule";
    });
    layer_of(picker.page().page)
        .elements.push_back(label("title", {170, 12, 300, 24}, "Two players", kDocText, 20));
    for (const ClassEntry& entry : kClasses) {
        const std::string key = entry.key;
        Element logo = picker.layout().picture(key + "_logo", {0, 0, 200, 110},
                                               badge(rgb(entry.colour), 100, 56), kTemplateDepth);
        picker.add(with_text(std::move(logo), entry.title, kTitleText));
        Element mini = picker.layout().picture(
            key + "_mini", {0, 0, kSplitIconWidth, kSplitIconHeight},
            badge(rgb(entry.colour), kSplitIconWidth, kSplitIconHeight), kTemplateDepth);
        picker.add(with_text(std::move(mini), entry.letter,
                             {theme::kBodyFont, theme::kText, Align::centre}));
    }
    for (std::size_t i = 0; i < sample_cars().size(); ++i) {
        const std::string& label = sample_cars()[i].label;
        // Named as on the one-player page, so that a class offers its own cars on both.
        const std::string entry = vexlin ? label : arcade_label(label);
        picker.add(car_picture(picker.layout(), entry, {0, 0, 240, 120}, i));
        picker.picture(
            entry + "_mini", {0, 0, kSplitIconWidth, kSplitIconHeight},
            car_side(rgb(sample_paints(i).front().rgb), kSplitIconWidth, kSplitIconHeight));
    }
    picker.picture("class_x", {0, 0, 20, 20}, cross(20));
    for (const auto& [suffix, x] : {std::pair<std::string, float>{"", 20}, {"_2p", 340}}) {
        picker.add(blank("mini_cars" + suffix, {x, 40, 280, 36}, kTemplateDepth - 5));
        add_car_details(picker, suffix, x, x + 250, kUnderTheCar, Gauges::rings);
        add_setting_templates(picker, suffix, x, kUnderTheCar);
        if (vexlin) {
            add_assist_templates(picker, suffix, x, kUnderTheCar);
        }
    }
    picker.add(blank("car", menu::kWholeCanvas, kCarDepth));
}

void add_goodies(MenuSetWriter& set) {
    set.page(menu::page::kGoodies, "Goodies")
        .link("ending", "Endings", menu::page::kSelectEnding)
        .text("note", "Win the arcade to see its endings.")
        .finish("back", "Back", "");
    set.page(menu::page::kSelectEnding, "Endings")
        .finish("ending_normal", "The whole ending", "go_ending_normal")
        .finish("ending_short", "The short ending", "go_ending_short")
        .cancel_to(menu::page::kGoodies);
    set.dialog(menu::page::kCannotEnding, "Not yet", 2)
        .text("note", "Win every class first.")
        .back("ok", "OK");
}

}  // namespace

void add_arcade_pickers(MenuSetWriter& set, bool vexlin) {
    add_course_picker(set, vexlin);
    add_car_picker(set, vexlin);
    add_split_picker(set, vexlin);
}

void add_arcade_menus(DiscContent& disc) {
    MenuSetWriter set("arcade");
    add_top_page(set);
    add_level_page(set);
    add_arcade_pickers(set, false);
    add_class_picker(set);
    add_compulsory_picker(set);
    add_goodies(set);
    set.add_to(disc);
}

}  // namespace trov::sample
