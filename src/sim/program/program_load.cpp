/*
 * Recognises a game program by hashes of its code and takes its rules and tables from it. A
 * `Loader` gathers the evidence in its constructor; `run` then settles the release by vote,
 * chooses a variant for each rule and fills the tables. That order matters, because rules and
 * tables fall back on the release that was voted for, and `known` depends on `complete_`, which
 * the later steps may clear. A rule or common table that is not recognised gets a built-in choice
 * and a note instead of an error.
 */
#include <algorithm>
#include <bit>
#include <optional>

#include "core/log/log.h"
#include "core/text/strings.h"
#include "disc/files/core_image.h"
#include "sim/program/builtin_tables.h"
#include "sim/program/search/table_search.h"
#include "sim/program/table_defs.h"

namespace trov::sim::exact {
namespace {

using Table = ProgramData::Table;

// The mask must not be empty: counting the zeros of 0 gives the mask's width, which is no
// release's number.
Program lowest_release(ReleaseMask releases) {
    return static_cast<Program>(std::countr_zero(releases));
}

/// What the sites say about one rule.
struct RuleEvidence {
    ReleaseMask seen = 0;
    ReleaseMask defaults = 0;
    std::uint32_t address = 0;
    std::array<std::optional<Program>, kProgramCount> variant;  ///< none: the release's own

    // Overwrites what an earlier site chose for the same releases, so among matching sites the
    // last row wins.
    void choose(const RuleSite& site) {
        for (std::size_t p = 0; p < kProgramCount; ++p) {
            if (site.releases >> p & 1) {
                const bool own = site.program == RuleSite::kOwnVariant;
                variant[p] = own ? std::nullopt : std::optional(static_cast<Program>(site.program));
            }
        }
    }

    void add(const CodeIndex& index, const RuleSite& site) {
        // A row without words has no code to look for. It only says which releases to assume the
        // rule for, and it leaves `seen` alone so that it can't pass for a match.
        if (site.words == 0) {
            defaults |= site.releases;
            if (site.program != RuleSite::kOwnVariant) {
                choose(site);
            }
            return;
        }
        const std::vector<std::uint32_t> matches = index.find(site.hash, site.words);
        if (!matches.empty()) {
            seen |= site.releases;
            choose(site);
            // Keeps the first match of the first site that matched, even if a later site goes on
            // to choose the variant.
            address = address != 0 ? address : matches.front();
        }
    }

    /// A default counts only when something else has shown which release this is.
    std::optional<Program> identify(Program program, bool trust_defaults) const {
        const ReleaseMask releases = seen != 0 ? seen : trust_defaults ? defaults : 0;
        // With code seen, the rule is always identified, if need be as another release's. For a
        // PAL program whose matching code belongs to releases 2 and 3, the lowest, NTSC-J, is
        // taken, and then the variant recorded for it or NTSC-J itself.
        if (seen == 0 && (releases & release_bit(program)) == 0) {
            return std::nullopt;
        }
        const Program release = (releases & release_bit(program)) ? program : lowest_release(seen);
        return variant[static_cast<std::size_t>(release)].value_or(release);
    }
};

/// Every piece of recognised code votes for the releases that have it.
struct Votes {
    int voters = 0;
    ReleaseMask unanimous = 0xFF;
    std::array<int, kProgramCount> counts{};

    void cast(ReleaseMask releases) {
        ++voters;
        unanimous &= releases;
        for (std::size_t p = 0; p < kProgramCount; ++p) {
            counts[p] += releases >> p & 1;
        }
    }

    // True when at least one release has every recognised piece. Masks 0b011 and 0b010 leave
    // 0b010, so PAL is exact; 0b001 and 0b010 leave nothing, and the winner is then merely the
    // nearest release.
    bool exact() const { return voters != 0 && unanimous != 0; }

    /// The lower release on a tie.
    Program winner() const {
        // `max_element` returns the first of equal counts. Without voters all counts are 0, so the
        // result is NTSC-U.
        return static_cast<Program>(std::ranges::max_element(counts) - counts.begin());
    }
};

class Loader {
public:
    Loader(const CodeIndex& index, std::span<const TableSite> table_sites,
           std::span<const RuleSite> rule_sites)
        : index_(index), locations_(locate_tables(index, table_sites)) {
        for (const RuleSite& site : rule_sites) {
            // Sites are added in row order, which `RuleEvidence::choose` depends on.
            rules_.at(static_cast<std::size_t>(site.rule)).add(index, site);
        }
    }

    ProgramData run() {
        identify_program();
        choose_rules();
        for (std::size_t t = 0; t < ProgramData::kTableCount; ++t) {
            if (t < ProgramData::kCommonTableCount) {
                take_common_table(static_cast<Table>(t));
            } else {
                take_later_table(static_cast<Table>(t));
            }
            // Copied after the table was taken, because `take_later_table` may still find a
            // location. A common table keeps its address even when built-in values replaced its
            // bytes.
            data_.tables[t].address = locations_[t].address;
            data_.located[t] = locations_[t].how;
            data_.sites[t] = locations_[t].site;
        }
        data_.known = votes_.exact() && complete_;
        log_findings();
        // Moves the result out, so a loader can run only once.
        return std::move(data_);
    }

private:
    /// The main release that stands in for whatever the disc does not supply.
    Program base_program() const {
        return is_vexlin(data_.program) ? Program::ntsc_u : data_.program;
    }

    void note(Table table, const char* finding) {
        data_.notes.push_back(strprintf("%s: %s", ProgramData::what(table), finding));
    }

    ByteSpan bytes_on_disc(Table table) const {
        const TableLocation& location = locations_[table];
        return location.found() ? index_.bytes(location.address, kTableDefs[table].size)
                                : ByteSpan{};
    }

    void identify_program() {
        for (const TableLocation& location : locations_) {
            // A table that was derived from a neighbour or by its content has no vote, since no
            // code of its own was recognised.
            if (location.how == ProgramData::Located::by_site) {
                votes_.cast(location.releases);
            }
        }
        for (const RuleEvidence& rule : rules_) {
            // Defaults don't vote either: a rule counts only if its code was seen.
            if (rule.seen != 0) {
                votes_.cast(rule.seen);
            }
        }
        data_.program = votes_.winner();
    }

    void choose_rules() {
        data_.found_rules = Behaviour::of(data_.program);
        for (std::size_t r = 0; r < kRuleCount; ++r) {
            const auto rule = static_cast<Rule>(r);
            // Defaults are trusted once there is a single voter. In an image where nothing was
            // recognised they are ignored, and the rules are noted as unknown.
            const auto variant = rules_[r].identify(data_.program, votes_.voters != 0);
            data_.rule_found[r] = variant.has_value();
            data_.rule_address[r] = rules_[r].address;
            if (!variant) {
                complete_ = false;
                data_.notes.push_back(strprintf("%s: not a known release's code; %s's rules",
                                                rule_name(rule), program_name(base_program())));
            }
            // An override is stored only where the variant differs from the program's release. An
            // unknown rule in a Vexlin 1 program is set to NTSC-U's; in a PAL program it falls
            // back on PAL and needs no override.
            if (variant.value_or(base_program()) != data_.program) {
                data_.found_rules.set_rule(rule, variant.value_or(base_program()));
            }
        }
        data_.behaviour = data_.disc_behaviour = data_.found_rules;
    }

    std::optional<Program> release_with_same_bytes(Table table) const {
        // Where several releases share the same bytes, the first in this list is reported, so a
        // table common to all three counts as NTSC-U's.
        for (const Program program : {Program::ntsc_u, Program::pal, Program::ntsc_j}) {
            if (std::ranges::equal(bytes_on_disc(table), zv3_table(table, program))) {
                return program;
            }
        }
        return std::nullopt;
    }

    /// Edited bytes are trusted only where the code says that they are this table.
    void take_common_table(Table table) {
        const TableLocation& location = locations_[table];
        const std::optional<Program> same = release_with_same_bytes(table);
        // Bytes that match no release are kept only if the table was reached through sites.
        // Otherwise the location may be wrong, and the base release's built-in values are used.
        const bool edited = !same && location.through_sites;
        data_.reference[table] = same.value_or(base_program());
        data_.equal[table] = same.has_value();
        data_.changed_on_disc[table] = edited;
        data_.tables[table].bytes =
            to_bytes(edited ? bytes_on_disc(table) : zv3_table(table, data_.reference[table]));

        if (edited) {
            note(table, "changed on this disc");
        }
        // The code itself led to this table, so even an edited one leaves `complete_` standing.
        if (location.through_sites) {
            return;
        }
        complete_ = false;
        if (same) {
            note(table, "found by its content (its routine is not a known release's)");
        } else if (location.found()) {
            note(table, "unlike every release's on this disc; ZV3's values");
        } else {
            note(table, "not found on this disc; ZV3's values");
        }
    }

    void take_later_table(Table table) {
        const TableDef& def = kTableDefs[table];
        const bool expected = (def.releases & release_bit(data_.program)) != 0;
        // Second attempt, made only if the voted release should have the table and its neighbour
        // was reached through sites. It has to wait until here because the first search ran before
        // the release was known.
        if (!locations_[table].found() && expected && def.relative_to &&
            locations_[*def.relative_to].through_sites) {
            locations_[table] = locate_beside(index_, locations_, table, true);
        }
        data_.tables[table].bytes = to_bytes(bytes_on_disc(table));
        // A later table has no built-in replacement and stays empty. Its absence is noted only
        // when the votes agree; otherwise `known` is false already.
        if (!locations_[table].found() && expected && votes_.exact()) {
            complete_ = false;
            note(table, "not found on this disc");
        }
    }

    void log_findings() const {
        for (const std::string& text : data_.notes) {
            log_message(LogLevel::warning, "CORE.ZV3: %s", text.c_str());
        }
        if (data_.known) {
            return;
        }
        const char* name = program_name(data_.program);
        // The votes agree on a Vexlin release but some rule or table was not recognised, so this
        // is logged as information and not as a warning.
        if (votes_.exact() && is_vexlin(data_.program)) {
            log_message(LogLevel::info, "CORE.ZV3: %s's program; it races on ZV3's core", name);
        } else {
            log_message(LogLevel::warning, "CORE.ZV3: not a known release's program; nearest %s",
                        name);
        }
    }

    const CodeIndex& index_;
    TableLocations locations_;
    std::array<RuleEvidence, kRuleCount> rules_;
    Votes votes_;
    bool complete_ = true;  ///< every rule and table so far was recognised by its code
    ProgramData data_;
};

}  // namespace

ProgramData ProgramData::load(ByteSpan image, std::uint32_t base, std::uint32_t entry,
                              std::span<const TableSite> table_sites,
                              std::span<const RuleSite> rule_sites) {
    // The index must outlive the loader, which holds a reference to it. Site hashes match only if
    // they were made with the same options, here with loaded constants folded in.
    const CodeIndex index(image, base, entry, {.fold_loads = true});
    return Loader(index, table_sites, rule_sites).run();
}

ProgramData ProgramData::load(ByteSpan image, std::uint32_t base, std::uint32_t entry) {
    return load(image, base, entry, kTableSites, kRuleSites);
}

ProgramData ProgramData::load(const CoreImage& image) {
    return load(image.bytes, image.base, image.entry);
}

}  // namespace trov::sim::exact
