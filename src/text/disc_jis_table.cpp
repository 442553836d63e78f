/*
 * Reads the disc's JIS table for the codec; a missing file and a FormatError both end in an empty
 * table, and only the error is logged.
 */
#include "text/disc_jis_table.h"

#include "core/bytes/format_error.h"
#include "core/log/log.h"
#include "disc/vfs.h"
#include "text/latin_font.h"

namespace trov::text {

JisTable read_jis_table(const Vfs& vfs) {
    const std::optional<Bytes> bytes = vfs.read(kJisTablePath);
    if (!bytes) {
        return {};
    }
    try {
        return JisTable::parse(*bytes);
    } catch (const FormatError& error) {
        log_message(LogLevel::warning, "Text: %s: %s", kJisTablePath, error.what());
        return {};
    }
}

}  // namespace trov::text
