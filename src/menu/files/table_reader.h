#pragma once

#include "core/bytes/bytes.h"

namespace trov::menu {

/// What the flow and layout files share: records found through checked pointers, and lists stored
/// as a count and a pointer to a table of pointers.
class TableReader {
public:
    static constexpr std::uint32_t kMaxPages = 99999;
    static constexpr std::uint32_t kMaxCount = 100000;
    static constexpr int kMaxDepth = 8;

    /// `format` starts every message.
    TableReader(ByteSpan bytes, std::string_view format);

    ByteSpan bytes() const { return bytes_; }

    [[noreturn]] void fail(std::string_view fault) const;

    /// The offset stored at `at`, which must lie inside the file.
    std::uint64_t ptr(std::uint64_t at) const;

    /// Counts memory that the parse keeps against the file's budget.
    void keep(std::size_t size);

    /// The records of the list whose count is stored at `at`, each made by `read(offset)`.
    template <typename Read>
    auto list(std::uint64_t at, Read read) {
        const std::uint32_t count = read_u32(bytes_, at);
        if (count > kMaxCount) {
            fail("bad count");
        }
        return records(count == 0 ? 0 : ptr(at + 4), count, read);
    }

    template <typename Read>
    auto records(std::uint64_t table, std::uint32_t count, Read read) {
        std::vector<decltype(read(table))> records;
        for (std::uint64_t i = 0; i < count; ++i) {
            keep(sizeof(records[0]));
            records.push_back(read(ptr(table + 4 * i)));
        }
        return records;
    }

private:
    ByteSpan bytes_;
    std::string prefix_;
    std::size_t allowance_ = 128 << 20;  ///< Table entries may share records; each is copied.
};

}  // namespace trov::menu
