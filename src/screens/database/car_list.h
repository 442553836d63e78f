#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace trov {

class Ui;
struct HitList;

namespace data {
class CarDatabase;
}
namespace game {
class ZvMode;
}
namespace text {
class JisTable;
}

/// The car database screen's hit ids.
enum DatabaseHit {
    row_hit = 1,
    tab_hit = 2,
    order_hit = 3,
    panel_hit = 4,
    list_hit = 5,
    export_car_hit = 6,
    export_all_hit = 7,
    wheels_hit = 8,
    back_hit = 9,
};

/// Row sizes, which are larger in the phone layout.
struct ListMetrics {
    float row_height;
    int visible_rows;
    float top;
    float button_height;

    static ListMetrics of(bool phone);
};

/// The left half of the car database screen: every listed car in one of five orders, the
/// selection and the first row shown. It owns its rows and the cars' names and sort keys, which
/// it reads once. Main thread only.
class CarList {
public:
    enum class Sort { maker, name, power, price, year };
    static constexpr int kSorts = 5;

    /// The word on the order button.
    static const char* sort_name(Sort order);

    /// Reads every car of the database; cars whose label starts with "sample" get a name but no
    /// row. Leaves the list sorted with row 0 selected.
    void fill(const data::CarDatabase& database, const game::ZvMode& mode,
              const text::JisTable* jis, int visible_rows);

    /// Sorts the rows by `order` again, keeping the selected car selected and in view.
    void sort(int visible_rows);
    void next_order(int visible_rows);
    /// Returns whether the selection moved to another row.
    bool choose(int index, bool keep_visible, int visible_rows);
    void clamp_top(int visible_rows);
    void scroll_rows(int rows, int visible_rows);

    /// A drag over the list moves it by whole rows from where the drag began.
    void begin_drag() { drag_top_ = top_; }
    void drag_to(float dy, const ListMetrics& metrics);

    void render(Ui& ui, HitList& hits, const ListMetrics& metrics, bool detail_focus) const;

    bool empty() const { return rows_.empty(); }
    int count() const { return static_cast<int>(rows_.size()); }
    int selected() const { return selected_; }
    int top() const { return top_; }
    Sort order() const { return order_; }
    /// The car index of the selected row; the list must not be empty.
    std::size_t car() const { return rows_[static_cast<std::size_t>(selected_)]; }
    const std::vector<std::size_t>& rows() const { return rows_; }
    const std::string& name(std::size_t car) const { return names_[car]; }
    const std::string& maker(std::size_t car) const { return makers_[car]; }

private:
    /// What the orders compare and the right column shows.
    struct Keys {
        unsigned power = 0;  ///< catalogue PS; 0 without an engine
        std::int64_t price = 0;
        bool not_sold = false;
        unsigned year = 0;
    };

    bool goes_first(std::size_t a, std::size_t b) const;
    std::string right_column(std::size_t car) const;

    std::vector<std::size_t> rows_;
    std::vector<std::string> names_;
    std::vector<std::string> makers_;
    std::vector<Keys> keys_;
    Sort order_ = Sort::maker;
    int selected_ = 0;
    int top_ = 0;
    int drag_top_ = 0;
};

}  // namespace trov
