/*
 * Copies one part's group of settings from a freshly fitted setup into the player's setup.
 * `refresh_settings` picks the group by table number, and each helper copies a fixed list of
 * fields, front and rear together. Whatever the chosen list leaves out keeps the player's value,
 * so a new field in `CarSettings` is refreshed only once it is added to a group here.
 */
#include "game/state/settings_refresh.h"

#include "data/tables/table_id.h"

namespace trov::game {
namespace {

using data::TableId;
using sim::CarSettings;

void take_brakes(CarSettings& to, const CarSettings& from) {
    to.brake_f = from.brake_f;
    to.brake_r = from.brake_r;
}

void take_aero(CarSettings& to, const CarSettings& from) {
    to.aero_f = from.aero_f;
    to.aero_r = from.aero_r;
}

// Both turbo sets are copied whole, so no peak, knee or rate of the previous engine parts stays
// mixed with the new ones.
void take_engine_output(CarSettings& to, const CarSettings& from) {
    to.turbo_peak_0 = from.turbo_peak_0;
    to.turbo_knee_0 = from.turbo_knee_0;
    to.turbo_rate_0 = from.turbo_rate_0;
    to.turbo_peak_1 = from.turbo_peak_1;
    to.turbo_knee_1 = from.turbo_knee_1;
    to.turbo_rate_1 = from.turbo_rate_1;
}

// The ratios, the final drive and the automatic level change together. `GarageCar::ref_final` and
// `gear_final` lie outside `CarSettings`, so the caller has to keep them in step.
void take_gears(CarSettings& to, const CarSettings& from) {
    to.gear_ratio = from.gear_ratio;
    to.final_ratio = from.final_ratio;
    to.auto_level = from.auto_level;
}

// Every value of the group is replaced, including camber, height and toe that the player may have
// tuned on the previous suspension.
void take_suspension(CarSettings& to, const CarSettings& from) {
    to.camber_f = from.camber_f;
    to.camber_r = from.camber_r;
    to.height_f = from.height_f;
    to.height_r = from.height_r;
    to.toe_f = from.toe_f;
    to.toe_r = from.toe_r;
    to.rate_f = from.rate_f;
    to.rate_r = from.rate_r;
    to.susp_set_f = from.susp_set_f;
    to.susp_set_r = from.susp_set_r;
    to.bound_f = from.bound_f;
    to.bound_f_2 = from.bound_f_2;
    to.rebound_f = from.rebound_f;
    to.rebound_f_2 = from.rebound_f_2;
    to.bound_r = from.bound_r;
    to.bound_r_2 = from.bound_r_2;
    to.rebound_r = from.rebound_r;
    to.rebound_r_2 = from.rebound_r_2;
    to.stabilizer_f = from.stabilizer_f;
    to.stabilizer_r = from.stabilizer_r;
}

void take_lsd(CarSettings& to, const CarSettings& from) {
    to.lsd_init_f = from.lsd_init_f;
    to.lsd_init_r = from.lsd_init_r;
    to.lsd_accl_f = from.lsd_accl_f;
    to.lsd_accl_r = from.lsd_accl_r;
    to.lsd_decl_f = from.lsd_decl_f;
    to.lsd_decl_r = from.lsd_decl_r;
}

void take_stability(CarSettings& to, const CarSettings& from) {
    to.ascc = from.ascc;
    to.ascc_2 = from.ascc_2;
    to.ascc_3 = from.ascc_3;
    to.ascc_4 = from.ascc_4;
}

}  // namespace

// `settings` is changed in place and `fitted` is only read. With the brake controller's table, for
// example, `brake_f` and `brake_r` come from `fitted`, while a tuned `camber_f` stays as it was.
void refresh_settings(CarSettings& settings, const CarSettings& fitted, int table) {
    switch (static_cast<TableId>(table)) {
    case TableId::brake_controller:
        take_brakes(settings, fitted);
        break;
    case TableId::racing_modify:
        take_aero(settings, fitted);
        break;
    case TableId::na_tune:
    case TableId::turbine_kit:
        take_engine_output(settings, fitted);
        break;
    case TableId::drivetrain:
        settings.vcd = fitted.vcd;
        break;
    case TableId::gear:
        take_gears(settings, fitted);
        break;
    case TableId::suspension:
        take_suspension(settings, fitted);
        break;
    case TableId::lsd:
        take_lsd(settings, fitted);
        break;
    case TableId::tcsc:
        settings.tcsc = fitted.tcsc;
        break;
    case TableId::ascc:
        take_stability(settings, fitted);
        break;
    default:
        break;
    }
}

}  // namespace trov::game
