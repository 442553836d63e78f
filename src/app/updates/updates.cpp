/*
 * Holds what is known about releases and derives from it what the player is told. startup loads
 * the values of earlier runs and may begin a check; poll, called each frame, passes a finished
 * answer to take_answer, which replaces the values, stores them and works out whether the dialog
 * is due. Status, badge and prompt are computed on demand from those same fields, so they follow a
 * change at once. A refusal from the relay server changes the fields in memory without storing
 * them.
 */
#include "app/updates/updates.h"

#include "app/app.h"
#include "app/updates/web_address.h"
#include "core/config/online_keys.h"
#include "core/log/log.h"
#include "core/text/strings.h"
#include "core/time/frame_clock.h"
#include "core/time/local_time.h"
#include "net/relay/relay_codec.h"
#include "platform/launcher.h"

namespace trov {
namespace {

constexpr int kCheckTimeoutMs = 3000;

const net::GameVersion& this_version() {
    return net::this_game_version();
}

/// The host whose download links the dialog shows: `[online] release_host`, or else the relay
/// server's own host.
std::string release_host(const App& app) {
    const std::string configured = app.config.get_or(config::online::release_host);
    return configured.empty() ? server_host(app.config.get_or(config::online::server)) : configured;
}

net::GameVersion stored_version(const App& app, const ConfigKey& key) {
    // A missing or unreadable entry becomes 0.0.0, which stands for an unknown version throughout
    // this class.
    return net::parse_game_version(app.config.get_or(key)).value_or(net::GameVersion{});
}

/// Stored versions have no suffix, and 0.0.0 is stored as nothing.
std::string stored_text(const net::GameVersion& version) {
    return version.is_zero() ? std::string() : version.number();
}

std::string now_utc() {
    return format_utc_time(unix_time(), "%Y-%m-%d %H:%M UTC");
}

std::string known_or(const net::GameVersion& version, const char* none) {
    return version.is_zero() ? none : version.number();
}

}  // namespace

Updates& updates() {
    // Built on the first call and kept until the process ends.
    static Updates state;
    return state;
}

void Updates::startup(App& app, bool auto_start) {
    latest = stored_version(app, config::online::update_latest);
    min_online = stored_version(app, config::online::update_min_online);
    dismissed = stored_version(app, config::online::update_dismissed);
    url = app.config.get_or(config::online::update_url);
    // Checked again on loading, because the configured host may have changed since the address was
    // stored.
    if (!is_release_link(url, release_host(app))) {
        url.clear();
    }
    checked = app.config.get_or(config::online::update_checked);
    server_set = !app.config.get_or(config::online::server).empty();
    launcher = platform::launcher_installed();
    if (launcher) {
        log_message(LogLevel::info,
                    "Started by a launcher (OSKADEL=1): it installs updates; "
                    "only an update online play needs is shown");
    }
    // Needs the versions and the launcher flag set above. It runs before any check, so an update
    // known from an earlier run can be shown without waiting for the network.
    update_due();
    if (auto_start && enabled(app)) {
        start(app);
    }
}

bool Updates::enabled(const App& app) const {
    return app.config.is_on(config::online::update_check);
}

void Updates::set_enabled(App& app, bool on) {
    app.config.set_on(config::online::update_check, on);
    app.save_config();
}

void Updates::start(App& app) {
    const std::string server = app.config.get_or(config::online::server);
    // Read anew, since the setting may have changed after startup. Without a server the state
    // stays as it was, and status_text gives the reason.
    server_set = !server.empty();
    if (!server_set) {
        log_message(LogLevel::info, "Update check: no relay server is set ([online] server)");
        return;
    }
    state = CheckState::checking;
    error.clear();
    check.start(server, this_version(), net::this_platform(), kCheckTimeoutMs);
}

void Updates::poll(App& app) {
    // On a fixed clock a scripted run must repeat whatever the machine's speed, so the answer is
    // awaited on the frame that asked for it rather than on whichever frame the network allows.
    if (frame_clock::fixed()) {
        // Makes the answer available to the take below in this same frame.
        check.wait();
    }
    if (const std::optional<net::VersionCheck::Result> result = check.take()) {
        take_answer(app, *result);
    }
}

void Updates::take_answer(App& app, const net::VersionCheck::Result& result) {
    // A failed check leaves the versions, link and time of the last good answer alone, so
    // status_text can still name them.
    if (!result.ok) {
        state = CheckState::failed;
        error = result.error;
        log_message(LogLevel::info, "Update check: %s", error.c_str());
        return;
    }
    state = CheckState::done;
    // Both are overwritten even by 0.0.0, so a release the server no longer announces is
    // forgotten, as is a minimum set by note_required.
    latest = result.latest;
    min_online = result.minimum;
    // A link on another host is dropped, and the previous one is not kept in its place: it may
    // belong to an older release.
    url = is_release_link(result.url, release_host(app)) ? result.url : "";
    if (url.empty() && !result.url.empty()) {
        log_message(LogLevel::info, "Update check: the download link is not on %s; not shown",
                    release_host(app).c_str());
    }
    // Set before store, which writes it along with the versions.
    checked = now_utc();
    store(app);
    update_due();
    // Required is tested first, because a version can be too old for online play and have an
    // update available as well.
    const char* verdict = required()    ? " (update required)"
                          : available() ? " (update available)"
                                        : "";
    log_message(LogLevel::info, "Update check: this is %s; latest %s, online play needs %s%s",
                this_version().to_string().c_str(), known_or(latest, "(none)").c_str(),
                known_or(min_online, "any").c_str(), verdict);
}

void Updates::store(App& app) {
    app.config.set(config::online::update_latest, stored_text(latest));
    app.config.set(config::online::update_min_online, stored_text(min_online));
    app.config.set(config::online::update_url, url);
    app.config.set(config::online::update_checked, checked);
    app.save_config();
}

void Updates::update_due() {
    // The dialog comes up again in one run only for something newer: after 1.2.0 was shown,
    // another answer naming 1.2.0 is not due, while 1.3.0 is, if the startup rules agree.
    const net::GameVersion named = net::prompt_version(latest, min_online);
    due = net::show_startup_prompt(this_version(), latest, min_online, dismissed, launcher) &&
          (shown.is_zero() || net::compare_core(named, shown) > 0);
}

void Updates::note_required(App& app, const net::UpdateRequired& notice) {
    // A refusal comes in a session's datagram, which anyone may spoof from the server's address:
    // it is shown for this run and never stored.
    const net::GameVersion& needed = notice.minimum;
    // A notice without a version leaves the latest release as it was known.
    if (!needed.is_zero()) {
        latest = needed;
    }
    // The notice's message is used as the download link if it passes the same host test as a
    // check's answer; otherwise the present link stays.
    if (is_release_link(notice.message, release_host(app))) {
        url = notice.message;
    }
    // The server refused a version that the known minimum allows, so the minimum must rise above
    // it for required() to hold. Running 1.4.2, a notice naming 1.5.0 gives 1.5.0; one naming
    // 1.4.0, or nothing, gives 1.4.3, the next patch. A minimum that already rules this version
    // out is kept.
    if (net::meets_minimum(this_version(), min_online)) {
        net::GameVersion candidate = this_version();
        ++candidate.patch;
        candidate.suffix.clear();
        min_online =
            !needed.is_zero() && net::compare_core(needed, candidate) > 0 ? needed : candidate;
    }
}

bool Updates::required() const {
    return !net::meets_minimum(this_version(), min_online);
}

bool Updates::available() const {
    return net::update_available(this_version(), latest);
}

net::UpdatePrompt Updates::prompt() const {
    return net::update_prompt(this_version(), latest, min_online, launcher);
}

net::UpdateLinks Updates::links() const {
    // Worked out on each call, so the buttons follow a changed address without further
    // bookkeeping.
    return net::update_links(url, net::this_release_asset());
}

std::string Updates::status_text() const {
    // The order of the cases below matters: a missing server, a running check and a failed one are
    // each reported before any verdict on versions.
    const bool nothing_known = latest.is_zero() && min_online.is_zero();
    if (!server_set && state != CheckState::checking) {
        return "Not checked: no relay server is set";
    }
    if (state == CheckState::checking) {
        return "Checking...";
    }
    if (state == CheckState::failed) {
        std::string text = "Could not check (" + error + ")";
        if (!nothing_known) {
            // Gives, for example, "Could not check (timeout); last known: 1.5.0".
            text += "; last known: " + net::prompt_version(latest, min_online).number();
        }
        return text;
    }
    if (nothing_known) {
        // A stored time means the server did answer at some point, but named no version.
        return checked.empty() ? "Not checked yet" : "The server announces no release";
    }
    // With a launcher, a merely available update is not mentioned, since the launcher installs it.
    if (launcher) {
        return required() ? "Update required to play online: version " + min_online.number()
                          : "Up to date for online play";
    }
    if (required()) {
        return "Update required to play online: version " +
               net::prompt_version(latest, min_online).number();
    }
    if (available()) {
        return "Version " + latest.number() + " is available";
    }
    return "Up to date";
}

std::string Updates::badge_text() const {
    // Follows prompt(), which also weighs the launcher, so the badge and the dialog opened from it
    // agree.
    switch (prompt()) {
    case net::UpdatePrompt::required:
        return "Update required for online";
    case net::UpdatePrompt::offered:
        return "Update available";
    default:
        return {};
    }
}

}  // namespace trov
