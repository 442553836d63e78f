#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/files/read_fn.h"
#include "sample/disc/iso_writer.h"
#include "sample/disc/program_writer.h"
#include "sample/disc/variant.h"
#include "sample/disc/volume_writer.h"

namespace trov {
class Disc;
}

namespace trov::sample {

/// Everything on one disc. A new one holds only the program strings that tell its region; tests
/// add the few files they need, and `make_sample_disc` has every registered area add its share.
class DiscContent {
public:
    explicit DiscContent(const Variant& variant = ntsc_variant());

    /// Movies and music are stored plain and all else gzipped, unless `storage` says otherwise.
    /// Throws when the path is taken.
    void add_file(const std::string& path, Bytes bytes, std::optional<Storage> storage = {});
    const VolumeFiles& files() const { return files_; }

    /// Serves the files added so far, and the "disc/." files that a `Vfs` would add. It must not
    /// outlive this object.
    ReadFn reader() const;

    /// SYSTEM.CNF, CORE.ZV3 and ZV3.VOL.
    IsoFiles root_files() const;
    Bytes image() const;
    /// The image, opened in memory.
    std::unique_ptr<Disc> open() const;

    const Variant variant;
    ProgramWriter program;

private:
    VolumeFiles files_;
};

enum class Stage {
    base,
    derived,  ///< runs after every `base` share, and may read what those added
};

/// Defined at namespace scope in a `trov_plugin(make_sample_disc ...)` source, it adds one area's
/// share to every variant of the disc. Shares run in order of stage and name, so the image does
/// not depend on link order.
struct Registration {
    Registration(std::string name, std::function<void(DiscContent&)> add,
                 Stage stage = Stage::base);
};

DiscContent registered_content(const Variant& variant);

}  // namespace trov::sample
