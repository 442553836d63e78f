/*
 * Opens the database that the command line selects and makes car summaries readable, with the
 * table from `load_jis` passed into each `readable_summary` call.
 */
#include "tool/db/open_database.h"

#include "text/codec.h"
#include "text/latin_font.h"

namespace trov::tool {

data::CarDatabase open_database(const Disc& disc, const Args& args) {
    data::CarDatabase::Suffix suffix;
    if (args.size() > 1) {
        // "jp" is turned into an empty suffix; without a second word the suffix stays
        // default-constructed.
        suffix = args[1] == "jp" ? "" : args[1];
    }
    data::CarDatabase db;
    db.load(disc.volume(), suffix);
    return db;
}

text::JisTable load_jis(const Volume& volume) {
    // A table that is missing or fails to parse does not stop the command.
    try {
        return text::JisTable::parse(read_needed(volume, text::kJisTablePath));
    } catch (const std::exception&) {
        return {};
    }
}

data::CarSummary readable_summary(const data::CarDatabase& db, const data::Car& car,
                                  const text::JisTable& jis) {
    data::CarSummary summary = db.summarize(car);
    summary.name = text::game_text_to_utf8(summary.name, &jis);
    summary.maker = text::game_text_to_utf8(summary.maker, &jis);
    return summary;
}

}  // namespace trov::tool
