/*
 * Prepares what the other players are told about the local player's car and puts the packages they
 * may need on offer. announce() copies the cached lobby car, lets share_mod_car and share_livery
 * write package hashes and sizes into the copy and sends it encoded; the wheel found by
 * share_wheel follows in a record of its own. The three package kinds go through own_package,
 * which keeps the built bytes in own_packages_ by key and uses offered_ to offer a hash once until
 * forget_offers() runs.
 */
#include "core/bytes/sha256.h"
#include "core/log/log.h"
#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "game/online/car/online_car_paint.h"
#include "game/online/car/online_car_record.h"
#include "game/online/digest/online_car_here.h"
#include "game/packages/car_package.h"
#include "game/packages/livery_package.h"
#include "game/packages/mod_package.h"
#include "game/packages/wheel_package.h"
#include "game/paints/paint_registry.h"
#include "net/screens/online/cars/car_choice.h"
#include "net/session/session.h"

namespace trov {

// The result of `build` is kept under `key` whether it succeeded or not, so a package that cannot
// be built is tried once and `failed` warns the player once, not at each announcement. The
// returned reference points into a std::map, so adding further packages does not invalidate it.
const CarChoice::OwnPackage& CarChoice::own_package(
    const Announce& announce, const std::string& key,
    const std::function<std::optional<Bytes>(std::string*)>& build,
    const std::function<void(const std::string&)>& failed) {
    auto cached = own_packages_.find(key);
    if (cached == own_packages_.end()) {
        OwnPackage package;
        std::string error;
        // Hash and size are read before the bytes are moved into the entry, since the moved-from
        // buffer can no longer be relied on.
        if (std::optional<Bytes> bytes = build(&error)) {
            package.hash = sha256_hex(*bytes);
            package.size = static_cast<std::uint32_t>(bytes->size());
            package.bytes = std::move(*bytes);
        } else {
            failed(error);
        }
        // After a failed build the entry goes in with an empty hash and size 0, which the callers
        // read as "nothing to share".
        cached = own_packages_.emplace(key, std::move(package)).first;
    }
    // A session forgets its offers when it closes, so each new one is offered the package again.
    const OwnPackage& package = cached->second;
    // insert() reports true only for a hash not yet offered in this session, so repeated
    // announcements and two keys with identical bytes lead to a single offer.
    if (!package.hash.empty() && offered_.insert(package.hash).second) {
        announce.session.transfers().offer_package(package.hash, package.bytes);
    }
    return package;
}

// Covers a car listed as a mod and a garage car whose label belongs to a mod car. For others, or
// without a file system, the record stays as it was.
void CarChoice::share_mod_car(const Announce& announce, game::OnlineCar& shared) {
    const data::CarDatabase& db = announce.sources.db;
    const Vfs* vfs = announce.sources.vfs;
    const bool mod = shared.kind == game::OnlineCar::kMod ||
                     (shared.kind == game::OnlineCar::kGarage && db.mod_car(shared.label));
    if (!mod || !vfs) {
        return;
    }
    const std::string label = shared.label;
    const std::string name = shared.name;
    // The bare label is the key here, while liveries and wheels prefix theirs with "livery:" and
    // "wheel:", which keeps the three kinds apart in one map.
    const OwnPackage& package = own_package(
        announce, label,
        [&](std::string* error) -> std::optional<Bytes> {
            std::optional<Bytes> bytes = game::build_mod_package(db, *vfs, label, error);
            if (!bytes) {
                return std::nullopt;
            }
            // The fresh package is read back through the same parse and validate functions that
            // Downloads::install runs on the receiving side, so a package they refuse here is
            // never offered.
            const std::optional<game::ModPackage> parsed = game::parse_mod_package(*bytes, error);
            if (!parsed || !game::validate_mod_package(*parsed, db, label, error)) {
                return std::nullopt;
            }
            return bytes;
        },
        [&](const std::string& error) {
            log_message(LogLevel::warning, "Online: %s cannot be shared: %s", label.c_str(),
                        error.c_str());
            announce.warn(name + " cannot be shared (" + error + "); others see a stand-in");
        });
    shared.package_hash = package.hash;
    shared.package_size = package.size;
    // Without a package a kMod car is announced as a catalogue car. A garage car keeps its kind
    // and goes out with an empty hash.
    if (package.hash.empty() && shared.kind == game::OnlineCar::kMod) {
        shared.kind = game::OnlineCar::kCatalogue;
    }
}

// Garage cars never share a livery here, and an empty list has no chosen entry whose paint could
// be looked up.
void CarChoice::share_livery(const Announce& announce, game::OnlineCar& shared) {
    const data::CarDatabase& db = announce.sources.db;
    const Vfs* vfs = announce.sources.vfs;
    if (shared.kind == game::OnlineCar::kGarage || !vfs || cars.empty()) {
        return;
    }
    const std::string paint_key = game::online_paint_key(db, shared);
    const std::shared_ptr<const race::CustomPaints> paints = race::custom_paints();
    // The chosen paint: the car's own paint byte names the disc paint a livery is drawn over.
    const race::CustomPaint* custom = paints->at(paint_key, paint);
    // `paint` may resolve to no custom paint, or to one without a livery id or textures; none of
    // these gives a package to build.
    if (!custom || custom->livery_id.empty() || !custom->textures) {
        return;
    }
    const std::string livery = custom->livery_id;
    const std::string key = "livery:" + livery;
    // Has to be read before own_package, which inserts the key: afterwards the lookup would
    // succeed every time and the block that notes the hash would never run.
    const bool known = own_packages_.contains(key);
    const OwnPackage& package = own_package(
        announce, key,
        [&](std::string* error) -> std::optional<Bytes> {
            std::vector<std::string> left_out;
            std::optional<Bytes> bytes =
                game::build_livery_package(*custom, *vfs, error, &db, &left_out);
            // Paths left out are reported before the result is looked at, so the player hears of
            // them even when the build then fails.
            for (const std::string& path : left_out) {
                announce.warn(custom->name + ": " + path +
                              " leads out of the livery's folder and is not shared");
            }
            if (!bytes) {
                return std::nullopt;
            }
            const std::optional<game::LiveryPackage> parsed =
                game::parse_livery_package(*bytes, error);
            if (!parsed || !game::validate_livery_package(*parsed, *vfs, paint_key, error, &db)) {
                return std::nullopt;
            }
            return bytes;
        },
        [&](const std::string& error) {
            log_message(LogLevel::warning, "Online: livery %s cannot be shared: %s", livery.c_str(),
                        error.c_str());
            announce.warn(custom->name + " cannot be shared (" + error + "); others see its paint");
        });
    if (!known && !package.hash.empty()) {
        race::note_livery_hash(package.hash, livery);
        log_message(LogLevel::info, "Online: livery %s shared (%u bytes)", livery.c_str(),
                    package.size);
    }
    // Written after a failed build too: the empty hash is what Downloads::frame takes as no livery
    // to fetch.
    shared.livery_hash = package.hash;
    shared.livery_size = package.size;
}

// Returns an empty extra when there is no file system, no wheel, a wheel that comes from the disc,
// or a package that could not be built.
game::OnlineCarExtra CarChoice::share_wheel(const Announce& announce,
                                            const game::OnlineCar& shared) {
    game::OnlineCarExtra extra;
    const data::CarDatabase& db = announce.sources.db;
    const Vfs* vfs = announce.sources.vfs;
    if (!vfs) {
        return extra;
    }
    // A garage car's fitted wheel comes first; with none fitted, or for a car outside the garage,
    // the wheel named by the mod car of that label is used.
    std::string wheel = shared.kind == game::OnlineCar::kGarage ? shared.wheel : std::string();
    if (wheel.empty()) {
        if (const data::ModCar* mod = db.mod_car(shared.label)) {
            wheel = mod->wheel;
        }
    }
    if (wheel.empty()) {
        return extra;
    }
    const std::string source = vfs->source_of("wheel/" + wheel);
    if (source.empty() || source == "disc") {
        return extra;
    }
    const std::string key = "wheel:" + wheel;
    const bool known = own_packages_.contains(key);
    const OwnPackage& package = own_package(
        announce, key,
        [&](std::string* error) -> std::optional<Bytes> {
            std::optional<Bytes> bytes = game::build_wheel_package(*vfs, wheel, error);
            if (!bytes) {
                return std::nullopt;
            }
            const std::optional<game::ModPackage> parsed = game::parse_wheel_package(*bytes, error);
            if (!parsed || !game::validate_wheel_package(*parsed, *vfs, wheel, error)) {
                return std::nullopt;
            }
            return bytes;
        },
        [&](const std::string& error) {
            log_message(LogLevel::warning, "Online: wheel %s cannot be shared: %s", wheel.c_str(),
                        error.c_str());
            announce.warn("Your wheel " + wheel + " cannot be shared (" + error +
                          "); others see the car's own");
        });
    if (!known && !package.hash.empty()) {
        log_message(LogLevel::info, "Online: wheel %s shared (%u bytes)", wheel.c_str(),
                    package.size);
    }
    // Name, hash and size are filled in together, so a wheel is not named without a package behind
    // it.
    if (!package.hash.empty()) {
        extra = {wheel, package.hash, package.size};
    }
    return extra;
}

void CarChoice::announce(const Announce& announce) {
    // A copy, because the hashes and the changed kind written below must not end up in the cached
    // lobby car.
    game::OnlineCar shared = lobby_car(announce.sources);
    // The digest is taken before share_mod_car, which may turn kMod into kCatalogue, so it
    // describes the car as it was built.
    if (announce.program) {
        shared.digest = game::online_car_digest(announce.sources.db, *announce.program, shared);
    }
    share_mod_car(announce, shared);
    share_livery(announce, shared);
    announce.session.set_car(shared.label, shared.paint);
    announce.session.set_car_info(game::encode_online_car(shared));
    const game::OnlineCarExtra extra = share_wheel(announce, shared);
    // Sent even when empty, so that changing to a car without a shared wheel is announced as well.
    announce.session.set_car_extra(game::encode_online_car_extra(extra));
}

}  // namespace trov
