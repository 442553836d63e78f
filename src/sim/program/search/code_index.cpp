/*
 * Makes a program's code searchable by hash, whatever addresses it was linked at. The constructor
 * finds where the code ends and what the global pointer holds, then passes each instruction
 * through a `Normaliser`, which removes the parts that depend on placement. The results feed a
 * running polynomial hash, from which `hash` gets any window in constant time and `find` compares
 * every position. The normaliser carries register state from one instruction to the next, so the
 * code must be walked once, in order and from the start.
 */
#include "sim/program/search/code_index.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "core/bytes/fnv.h"
#include "sim/program/search/mips.h"

namespace trov::sim::exact {
namespace {

using mips::Instruction;

constexpr std::uint32_t kAllRegisters = 0xFFFFFFFF;
// What a called function may overwrite. The other registers keep their known upper halves across a
// call.
constexpr std::uint32_t kCallerSaved = 0x8300FFFE;  // 1..15, 24, 25 and 31
constexpr std::uint32_t kWithoutImmediate = 0xFFFF0000;

// The console's 32 MiB without the first one. 0x00450000 passes as an address; 0x3F800000, the
// float 1.0, does not.
bool in_main_memory(std::uint32_t address) {
    return address >= 0x00100000 && address <= 0x01FFFFFF;
}

bool within(std::uint32_t value, std::uint32_t first, std::uint32_t last) {
    return value >= first && value <= last;
}

/// How many bytes an opcode loads; 0 when it is no load.
std::uint32_t load_size(std::uint32_t opcode) {
    constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 14> kLoads = {{
        {32, 1},
        {36, 1},
        {33, 2},
        {37, 2},
        {34, 4},
        {35, 4},
        {38, 4},
        {39, 4},
        {49, 4},
        {26, 8},
        {27, 8},
        {55, 8},
        {30, 16},
        {54, 16},
    }};
    for (const auto& [load, size] : kLoads) {
        if (load == opcode) {
            return size;
        }
    }
    return 0;
}

bool is_store(std::uint32_t opcode) {
    return opcode == 31 || within(opcode, 40, 46) || opcode == 57 || within(opcode, 62, 63);
}

// Leaves out 49 and 54, which load into coprocessor registers. The upper halves kept in general
// registers survive those.
bool writes_rt(std::uint32_t opcode) {
    return within(opcode, 8, 14) || within(opcode, 24, 27) || opcode == 30 ||
           within(opcode, 32, 39) || opcode == 55;
}

/// Walks the code in order, remembering which registers hold the upper half of an address.
class Normaliser {
public:
    Normaliser(const CodeIndex& index, CodeIndex::Options options)
        : index_(index), options_(options) {}

    std::uint32_t next(Instruction instruction) {
        // On MIPS the instruction after a jump still runs before the jump takes effect. The loss
        // noted by the previous instruction is therefore applied only after this one is
        // normalised, so a delay slot can still use a known base.
        const std::uint32_t lost_after_this = std::exchange(lost_after_delay_slot_, 0);
        const Instruction normalised{normalise(instruction)};
        known_ &= ~lost_after_this;
        if (!options_.drop_registers) {
            return normalised.word;
        }
        const std::uint32_t opcode = normalised.opcode();
        const bool by_function = opcode == mips::kSpecial || opcode == mips::kMultimedia;
        // Keeps the opcode and, depending on the format, either the function field or the
        // immediate. The register fields go, so code that differs only in register allocation
        // hashes alike.
        return normalised.word & (by_function ? 0xFC00003F : 0xFC00FFFF);
    }

private:
    void forget(std::uint32_t reg) { known_ &= ~(1u << reg); }

    std::uint32_t normalise(Instruction instruction) {
        switch (instruction.opcode()) {
        case mips::kJ:
        case mips::kJal:
            lost_after_delay_slot_ =
                instruction.opcode() == mips::kJ ? kAllRegisters : kCallerSaved;
            // Keeps the opcode, 2 or 3, and drops the target, which moves with the code.
            return instruction.word & 0x0C000000;
        case mips::kSpecial:
            follow_special(instruction);
            return instruction.word;
        case mips::kRegimm:
            // The branches that link.
            lost_after_delay_slot_ = within(instruction.rt(), 16, 19) ? kCallerSaved : 0;
            return instruction.word;
        case mips::kLui:
            return normalise_lui(instruction);
        case mips::kMultimedia:
            forget(instruction.rd());
            return instruction.word;
        case mips::kCop1:
        case mips::kCop2:
            // The moves into a general register.
            if (instruction.rs() <= 2) {
                forget(instruction.rt());
            }
            return instruction.word;
        default:
            break;
        }
        // Must come before the target is forgotten: in `lw a0, 4(a0)` the address still uses the
        // old value of the register.
        const std::uint32_t word = normalise_access(instruction);
        if (writes_rt(instruction.opcode())) {
            forget(instruction.rt());
        }
        return word;
    }

    void follow_special(Instruction instruction) {
        switch (instruction.function()) {
        case mips::kJr:
            lost_after_delay_slot_ = kAllRegisters;
            break;
        case mips::kJalr:
            forget(instruction.rd());
            lost_after_delay_slot_ = kCallerSaved;
            break;
        case mips::kSyscall:
        // These write no register; the bits where `rd` would be can belong to a code number.
        case mips::kBreak:
        case mips::kSync:
            break;
        default:
            forget(instruction.rd());
        }
    }

    std::uint32_t normalise_lui(Instruction instruction) {
        const std::uint32_t upper = instruction.immediate() << 16;
        // An upper half outside main memory is taken for a plain constant and stays in the hash
        // whole.
        if (!in_main_memory(upper)) {
            forget(instruction.rt());
            return instruction.word;
        }
        // Register 0 always reads as zero, so it is never recorded as a base.
        if (instruction.rt() != 0) {
            known_ |= 1u << instruction.rt();
            upper_[instruction.rt()] = upper;
        }
        return instruction.word & 0x3FFF0000;
    }

    std::optional<std::uint32_t> known_base(std::uint32_t reg) const {
        // The global pointer, once found, holds throughout the program and is not lost at calls or
        // jumps.
        if (reg == mips::kGp && index_.gp() != 0) {
            return index_.gp();
        }
        return (known_ >> reg & 1) ? std::optional(upper_[reg]) : std::nullopt;
    }

    std::uint32_t normalise_access(Instruction instruction) const {
        const std::uint32_t opcode = instruction.opcode();
        const std::uint32_t size = load_size(opcode);
        const bool accesses = size != 0 || is_store(opcode);
        if (!accesses && opcode != mips::kAddiu && opcode != mips::kDaddiu &&
            opcode != mips::kOri) {
            return instruction.word;
        }
        // The offset is the lower half of an address and is dropped. With base 0x00450000 and
        // offset -16, a load reads from 0x0044FFF0, and the value there can stand in for the
        // address. Stores and additions have size 0 and fold nothing.
        if (const auto base = known_base(instruction.rs())) {
            const ByteSpan loaded = index_.bytes(*base + instruction.offset(), size);
            return (instruction.word & kWithoutImmediate) ^
                   (options_.fold_loads ? fold(loaded) : 0);
        }
        // Offsets from the stack pointer are kept, as they describe the function's own frame and
        // not its placement.
        const bool masked = options_.mask_unknown_base && accesses && instruction.rs() != mips::kSp;
        if (masked || instruction.rs() == mips::kGp) {
            return instruction.word & kWithoutImmediate;
        }
        return instruction.word;
    }

    /// A loaded constant belongs to the code; a loaded pointer depends on placement.
    static std::uint32_t fold(ByteSpan loaded) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < loaded.size(); ++i) {
            // Joins the bytes in little-endian order and XORs the words of longer loads together.
            // Bytes 00 00 80 3F give 0x3F800000; 0x00451230 would count as a pointer and give 0.
            // An address outside the image yields no bytes and also gives 0.
            value ^= std::uint32_t{loaded[i]} << (8 * (i % 4));
        }
        return in_main_memory(value) ? 0 : value * 0x9E3779B1;
    }

    const CodeIndex& index_;
    CodeIndex::Options options_;
    std::uint32_t known_ = 0;  ///< a bit for each register
    std::uint32_t lost_after_delay_slot_ = 0;
    std::array<std::uint32_t, 32> upper_{};
};

}  // namespace

// `code_size` and `find_gp` read `image_` and `base_`, so these two must be initialised first. The
// image is only viewed, not copied, and has to outlive the index.
CodeIndex::CodeIndex(ByteSpan image, std::uint32_t base, std::uint32_t entry, Options options)
    // Whatever lies beyond the 32-bit address space cannot be addressed.
    : image_(image.first(std::min<std::size_t>(image.size(), UINT32_MAX - base))),
      base_(base),
      code_end_(base + code_size()),
      gp_(find_gp(entry)) {
    const std::size_t words = (code_end_ - base_) / 4;
    prefix_.reserve(words + 1);
    powers_.reserve(words + 1);
    Normaliser normaliser(*this, options);
    for (std::size_t i = 0; i < words; ++i) {
        const std::uint32_t normalised = normaliser.next({read_u32(image_, 4 * i)});
        // The added 1 makes zero words count. Without it a run of `nop` would hash to 0 at any
        // length. Both vectors need one element before the first pass, hence `words + 1`.
        prefix_.push_back(prefix_.back() * kFnvPrime64 + normalised + 1);
        powers_.push_back(powers_.back() * kFnvPrime64);
    }
}

/// The code ends after the last return that is not too far from the one before it.
std::uint32_t CodeIndex::code_size() const {
    constexpr std::size_t kLongestFunction = 0x4000;
    std::optional<std::size_t> last_return;
    for (std::size_t offset = 0; offset + 4 <= image_.size(); offset += 4) {
        // Data after the code may contain the same word by chance; a gap of more than 16 KiB ends
        // the search before it gets there. No limit applies before the first return.
        if (last_return && offset - *last_return > kLongestFunction) {
            break;
        }
        if (read_u32(image_, offset) == mips::kReturn) {
            last_return = offset;
        }
    }
    // The 8 bytes are the return and its delay slot. With base 0x00100000 and the last return at
    // 0x1234, the end 0x0010123C is rounded up to 0x00101240, giving a size of 0x1240, cut to the
    // image if that is shorter.
    const std::uint64_t end = align_up<std::uint64_t>(base_ + last_return.value_or(0) + 8, 16);
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(end - base_, image_.size()));
}

/// Runs the constant arithmetic of the start-up code until it has set the global pointer.
std::uint32_t CodeIndex::find_gp(std::uint32_t entry) const {
    std::array<std::uint32_t, 32> registers{};
    // Reads straight ahead without following branches, and gives up after 64 instructions or at
    // the end of the image.
    for (std::uint32_t i = 0; i < 64 && !bytes(entry + 4 * i, 4).empty(); ++i) {
        const Instruction instruction{word(entry + 4 * i)};
        const std::uint32_t opcode = instruction.opcode();
        const std::uint32_t source = registers[instruction.rs()];
        std::uint32_t target = instruction.rt();
        // Never returns here, even for the global pointer, because its lower half is still to
        // come: 0x00460000 followed by an addition of -0x7F90 gives 0x00458070.
        if (opcode == mips::kLui) {
            registers[target] = instruction.immediate() << 16;
            continue;
        }
        if (opcode == mips::kAddiu || opcode == mips::kDaddiu) {
            registers[target] = source + instruction.offset();
        } else if (opcode == mips::kOri) {
            registers[target] = source | instruction.immediate();
        } else if ((instruction.word & 0xFC1FFFFF) == (mips::kGp << 11 | mips::kDaddu)) {
            target = mips::kGp;
            registers[target] = source;
        } else {
            continue;
        }
        if (target == mips::kGp && registers[target] != 0) {
            return registers[target];
        }
    }
    // `known_base` takes 0 to mean that the pointer is unknown, and offsets from it are then
    // dropped without folding.
    return 0;
}

std::uint32_t CodeIndex::word(std::uint32_t address) const {
    const ByteSpan found = bytes(address, 4);
    return found.empty() ? 0 : read_u32(found, 0);
}

ByteSpan CodeIndex::bytes(std::uint32_t address, std::uint32_t length) const {
    // The first test keeps the subtraction from wrapping round for an address below the base.
    if (address < base_ || !fits(image_, address - base_, length)) {
        return {};
    }
    return image_.subspan(address - base_, length);
}

std::uint64_t CodeIndex::hash(std::size_t index, std::size_t count) const {
    if (!range_fits(prefix_.size() - 1, index, count)) {
        return 0;
    }
    // Takes away the share of everything before the window. For words a, b, c and prime p, the
    // window of the last two gives (b + 1) * p + (c + 1), wherever it stands. The words themselves
    // can still depend on registers set before the window.
    return prefix_[index + count] - prefix_[index] * powers_[count];
}

std::vector<std::uint32_t> CodeIndex::find(std::uint64_t window_hash, std::size_t count) const {
    std::vector<std::uint32_t> addresses;
    // An empty window, or one longer than the code, matches nothing.
    if (count == 0 || count >= prefix_.size()) {
        return addresses;
    }
    for (std::size_t index = 0; index + count < prefix_.size(); ++index) {
        // Equal hashes count as a match without comparing words. The addresses come out in
        // ascending order, so the first is the lowest.
        if (hash(index, count) == window_hash) {
            addresses.push_back(base_ + static_cast<std::uint32_t>(4 * index));
        }
    }
    return addresses;
}

}  // namespace trov::sim::exact
