#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace trov {

namespace detail {

template <class T>
inline constexpr bool kUnsignedArray = false;

template <class T, std::size_t N>
inline constexpr bool kUnsignedArray<std::array<T, N>> = std::is_unsigned_v<T>;

}  // namespace detail

/// The results of a pure function for the keys met lately: a direct-mapped table in which a new
/// key takes the one slot its hash picks, over whatever held it. Since a result depends on its key
/// alone, an entry cannot go stale, and a miss costs only the computation.
///
/// Not for sharing between threads: a table serves one thread at a time, as its own `constinit
/// thread_local` or, for a large one, lent to it by the owner of the work (`TableLoan`). A
/// reference that `get` hands back holds until the next call of `get` on the same table.
template <class Key, class Value, int SlotBits>
class RecentResults {
public:
    /// The result for `key`, from its slot or, on a miss, from `make()`, cached in the slot for the
    /// next time. `mixed` is the key folded into 64 bits; its product with a large odd number
    /// picks the slot.
    template <class Make>
    const Value& get(const Key& key, std::uint64_t mixed, Make&& make) {
        return get_at(slot(mixed), key, make);
    }

    /// Keeps `value`, which must be the result for `key`, over whatever held its slot.
    void put(const Key& key, std::uint64_t mixed, const Value& value) {
        put_at(slot(mixed), key, value);
    }

    /// `get` and `put` in a slot the caller picks, below 2^SlotBits: a caller that knows which
    /// keys it meets together can give each its own, where a hash would let some share one.
    template <class Make>
    const Value& get_at(std::size_t slot, const Key& key, Make&& make) {
        Entry& entry = entries_[slot];
        if (!entry.filled || !same_key(entry.key, key)) {
            return refill(entry, key, std::forward<Make>(make));
        }
        return entry.value;
    }

    void put_at(std::size_t slot, const Key& key, const Value& value) {
        entries_[slot] = {key, value, true};
    }

private:
    static_assert(SlotBits > 0 && SlotBits < 32);

    struct Entry {
        Key key{};
        Value value{};
        bool filled = false;
    };

    /// A miss, out of line, so that a hit saves no registers. The key and `make` come by value, so
    /// that a caller keeps nothing in memory for it: a small `make` that holds its inputs by value
    /// passes in registers.
    template <class Make>
    [[gnu::noinline]] static const Value& refill(Entry& entry, Key key, Make make) {
        entry = {key, make(), true};
        return entry.value;
    }

    /// Keys alike in value. An array of unsigned numbers in two words at most goes word by word,
    /// which code built for size would otherwise hand to the C library's `memcmp`.
    static bool same_key(const Key& a, const Key& b) {
        if constexpr (detail::kUnsignedArray<Key> && sizeof(Key) > 8 && sizeof(Key) <= 16) {
            constexpr std::size_t kHigh = sizeof(Key) - 8;
            std::uint64_t a_low, b_low, a_high = 0, b_high = 0;
            std::memcpy(&a_low, &a, 8);
            std::memcpy(&b_low, &b, 8);
            std::memcpy(&a_high, reinterpret_cast<const char*>(&a) + 8, kHigh);
            std::memcpy(&b_high, reinterpret_cast<const char*>(&b) + 8, kHigh);
            return ((a_low ^ b_low) | (a_high ^ b_high)) == 0;
        } else {
            return a == b;
        }
    }

    static std::size_t slot(std::uint64_t mixed) {
        return (mixed * 0x9E37'79B9'7F4A'7C15u) >> (64 - SlotBits);
    }

    std::array<Entry, std::size_t{1} << SlotBits> entries_{};
};

}  // namespace trov
