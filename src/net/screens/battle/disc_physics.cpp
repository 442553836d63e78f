/*
 * Loads the physics program of the open disc and, in the same step, gives the session the disc's
 * identity and the function for record packages. Missing physics is reported through the result's
 * problem text, and the session is set up either way.
 */
#include "net/screens/battle/disc_physics.h"

#include "app/app.h"
#include "core/log/log.h"
#include "disc/disc.h"
#include "disc/disc_facts.h"
#include "disc/vfs.h"
#include "game/online/car/online_car_record.h"
#include "game/online/online_disc.h"
#include "net/session/session.h"
#include "sim/field/program/program_cache.h"

namespace trov {

DiscPhysics read_disc_physics(App& app, net::Session& session) {
    DiscPhysics facts;
    std::string error;
    if (app.vfs) {
        facts.program = race::exact_program_data(*app.vfs, &error);
    }
    if (!facts.program) {
        // With no disc open nothing fills error, so the reason in brackets reads "no program".
        facts.problem = "This disc cannot race online yet (ZV3's own physics: " +
                        (error.empty() ? std::string("no program") : error) + ")";
    }
    // Without a disc the kind falls back to zv3 and online_disc gets a null info pointer.
    const GameKind kind = app.vfs ? app.vfs->region().game : GameKind::zv3;
    const auto [id, description] = game::online_disc(app.disc ? &app.disc->info() : nullptr, kind);
    log_message(LogLevel::info, "Online: this disc races as %s (%s)", description.c_str(),
                id.c_str());
    session.set_disc({id, description});
    session.transfers().set_record_packages(game::record_packages);
    return facts;
}

}  // namespace trov
