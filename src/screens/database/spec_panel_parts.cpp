// The Tune shop parts tab: what the shop sells for the car, table by table and stage by stage.

#include <array>

#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "core/text/strings.h"
#include "data/database/car_database.h"
#include "game/career/zv_mode.h"
#include "game/state/career_texts.h"
#include "screens/database/spec_panel.h"

namespace trov {
namespace {

using data::TableId;

// Headings and the empty-list note start at this x. The stage rows sit six units further in, at
// 252.
constexpr float kLeft = 246;

/// The part tables in the order the shop's pages show them.
constexpr std::array kTables = {
    TableId::muffler,      TableId::computer,   TableId::port_polish,     TableId::engine_balance,
    TableId::displacement, TableId::na_tune,    TableId::turbine_kit,     TableId::intercooler,
    TableId::flywheel,     TableId::clutch,     TableId::propeller_shaft, TableId::gear,
    TableId::lsd,          TableId::suspension, TableId::brake,           TableId::brake_controller,
    TableId::lightweight,
};

}  // namespace

// Draws downward from `top` and returns the height used, measured from `top` and including a
// margin of 4.
float SpecPanel::render_parts(Ui& ui, const PanelSources& sources, const data::Car& car,
                              float top) const {
    const std::int64_t price_factor = sources.mode.data->money_scale;
    float y = top;
    bool any = false;
    for (const TableId table : kTables) {
        // The heading waits for the first part that is really listed, so a table with nothing to
        // show leaves no bare heading.
        bool headed = false;
        for (const data::PartInfo& part : sources.database.parts_for(table, car.label)) {
            // Stage 0 entries are neither drawn nor counted in `any`. A car with only those gets
            // the note below.
            if (part.stage == 0) {
                continue;
            }
            if (!headed) {
                // Only a later heading gets the gap of 4. The first is at `top`; with one stage
                // under it y reaches top + 25 (13 + 12), so the next heading is at top + 29.
                const float heading_y = y > top ? y + 4 : y;
                ui.text(kLeft, heading_y, data::table_name(table), colors::kAccent);
                y = heading_y + 13;
                headed = true;
            }
            ui.text(252, y, strprintf("Stage %u", static_cast<unsigned>(part.stage)),
                    colors::kText);
            // The price is widened first so that the product is formed in 64 bits.
            const std::int64_t price = static_cast<std::int64_t>(part.price) * price_factor;
            ui.text_right(ui.width - 12, y, game::format_credits(price) + " Cr", colors::kDim);
            y += 12;
            any = true;
        }
    }
    if (!any) {
        ui.text(kLeft, top + 4, "The tune shop sells no parts for this car.", colors::kDim);
        return 20;
    }
    return y - top + 4;
}

}  // namespace trov
