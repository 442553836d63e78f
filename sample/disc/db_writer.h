#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov::sample {

/// An "STDB" pool.
Bytes write_string_pool(const std::vector<std::string>& strings);

/// The "IDDB" index that goes with `write_string_pool(labels)`.
Bytes write_id_index(const std::vector<std::string>& labels);

/// A "ZVDT" table. Short records are filled up with zeros; a long one throws.
Bytes write_table(std::size_t record_size, const std::vector<Bytes>& records,
                  std::uint16_t version = 1);

/// A "ZVAR" archive of tables.
Bytes write_archive(const std::vector<Bytes>& tables);

}  // namespace trov::sample
