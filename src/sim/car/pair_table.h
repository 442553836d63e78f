#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace trov::sim::exact {

/// The rows of a `PairTable`, its stride read once: a loop that writes bytes through one would
/// otherwise read the table's stride again after each write.
template <class T>
class PairRows {
public:
    PairRows(T* cells, std::size_t stride) : cells_(cells), stride_(stride) {}

    std::span<T> operator[](std::size_t row) const { return {cells_ + row * stride_, stride_}; }

private:
    T* cells_;
    std::size_t stride_;
};

/// A value for each ordered pair of a field of up to `N` cars, rows by one car and columns by the
/// other. The rows lie one after another at a stride of the field's size rounded up to four, so
/// that a small field's table fills a few cache lines rather than a row of `N` a car, and four
/// columns from a multiple of four lie in one row. The columns from the field's size to the
/// stride are no car's and stay as they were made; what lies beyond the field's rows is never
/// read as a row.
///
/// A table begins on a cache line, its stride on the line of its first row. Made with the table,
/// the stride does not change, so a table is used with fields of at most the size it was made for.
/// A plain value: copying copies the table.
template <class T, std::size_t N>
class alignas(64) PairTable {
public:
    static constexpr std::size_t kRun = 4;
    static_assert(N % kRun == 0);

    /// For fields of up to `N` cars.
    PairTable() = default;
    /// For fields of up to `field` cars, at most `N`.
    explicit PairTable(std::size_t field) : stride_(stride_for(field)) {}

    std::span<T> operator[](std::size_t row) { return {cells_.data() + row * stride_, stride_}; }
    std::span<const T> operator[](std::size_t row) const {
        return {cells_.data() + row * stride_, stride_};
    }

    /// The most cars of a field this table holds.
    std::size_t stride() const { return stride_; }

    PairRows<T> rows() { return {cells_.data(), stride_}; }
    PairRows<const T> rows() const { return {cells_.data(), stride_}; }

    /// The first `count` rows, one after another.
    std::span<T> rows(std::size_t count) { return std::span(cells_).first(count * stride_); }

    friend bool operator==(const PairTable&, const PairTable&) = default;

private:
    static constexpr std::uint32_t stride_for(std::size_t field) {
        const std::size_t rounded = (field + kRun - 1) / kRun * kRun;
        return static_cast<std::uint32_t>(rounded < kRun ? kRun : rounded > N ? N : rounded);
    }

    std::uint32_t stride_ = N;
    std::array<T, N * N> cells_{};
};

}  // namespace trov::sim::exact
