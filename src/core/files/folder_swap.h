#pragma once

#include <string>

#include "core/files/durable_write.h"

// Putting a whole new folder where an old one stands in one step that a kill or a power cut cannot
// split: the system exchanges the two names at once, so the place shows the old folder or the new
// one and never a mixture, and the old one, now under the new one's temporary name, goes after.
// Where the file system cannot exchange names, the callers fall back to their own ways and say so.
// Any thread may call these; they keep no state.

namespace trov {

/// What came of exchanging two names.
enum class Exchange {
    done,
    unsupported,  ///< The file system cannot do it; nothing changed.
    failed,       ///< Another failure, in `errno`; nothing changed.
};

/// Exchanges the names of two entries of one file system at once.
Exchange exchange_names(const std::string& a, const std::string& b);

/// Puts the folder `from` at `to` whole: by a rename where nothing is at `to`, else by exchanging
/// the names; the old folder, then at `from`, is removed, and so is the new one when the exchange
/// failed. What moves is flushed to the disk before, and the folder it joins after. Where names
/// cannot be exchanged, the old folder is removed first and the new one renamed in, which a kill
/// between the two can split.
WriteResult replace_folder(const std::string& from, const std::string& to);

/// Makes `into` hold everything that `from` holds and `into` lacks, folder by folder: files as
/// second links to the same data (copies where the file system has no such links and the file is
/// ours), links as links to the same place. Where both hold a name, a folder takes the permission
/// bits of `from`'s and a file replaces `from`'s, taking its bits. Nothing of `from` changes.
/// Fails on what cannot be carried over whole (a pipe, a device, another file system mounted
/// inside, a folder that may not be written or whose owner or group differs from `into`'s) and on
/// a name that only a single replacement's rule can judge (a link, a read-only file, a file and a
/// folder). The entries it made, in `made`, in the order made.
WriteResult add_missing_entries(const std::string& from, const std::string& into,
                                std::vector<std::string>& made);

}  // namespace trov
