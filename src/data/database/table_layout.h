#pragma once

#include <array>
#include <span>

#include "data/tables/table_id.h"
#include "disc/db/containers.h"

namespace trov::data {

/// The table stored at each position of an archive.
using TableLayout = std::array<TableId, kTableCount>;

/// Some discs keep their last six tables in another order. This tells them apart by their record
/// sizes and by which of them refer to which; when it cannot, it answers the usual order.
TableLayout table_layout(std::span<const db::Table> tables);

}  // namespace trov::data
