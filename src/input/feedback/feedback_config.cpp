/*
 * Loads and saves the force feedback settings in the "ffb" section. Loading starts from a
 * default-constructed config and replaces only what the document supplies, while saving writes
 * every setting. The numeric ones go through kAmounts in both directions; switches and the wheel
 * mode are handled one by one and must be kept in step by hand.
 */
#include "input/feedback/feedback_config.h"

#include "input/settings/setting_values.h"

namespace trov {
namespace {

constexpr const char* kSection = "ffb";

struct Amount {
    const char* key;
    float ForceFeedbackConfig::*field;
    // The upper bound on loading; the lower one is 0 for every amount.
    float most;
};

constexpr Amount kAmounts[] = {
    {"strength", &ForceFeedbackConfig::strength, 2.0f},
    {"steering", &ForceFeedbackConfig::steering, 1.0f},
    {"spring", &ForceFeedbackConfig::spring, 1.0f},
    {"understeer", &ForceFeedbackConfig::understeer, 1.0f},
    {"trigger_force", &ForceFeedbackConfig::trigger_force, 1.0f},
    {"throttle_buzz", &ForceFeedbackConfig::throttle_buzz, 1.0f},
};

// A missing key leaves the value untouched, but a word that is not one of the four listed turns
// the switch off.
void read_switch(const SectionReader& section, const char* key, bool& value) {
    if (section.has(key)) {
        const std::string word = section.word(key);
        value = word == "1" || word == "on" || word == "yes" || word == "true";
    }
}

}  // namespace

ForceFeedbackConfig ForceFeedbackConfig::load(const IniDocument& doc) {
    const SectionReader section(doc, kSection);
    ForceFeedbackConfig config;
    read_switch(section, "enabled", config.enabled);
    read_switch(section, "triggers", config.triggers);
    read_switch(section, "wheel", config.wheel);
    read_switch(section, "invert", config.invert);
    for (const Amount& amount : kAmounts) {
        // The field's current value, still the default, serves as the fallback.
        config.*amount.field = section.number(amount.key, config.*amount.field, 0.0f, amount.most);
    }
    // An unknown mode is ignored, leaving the default. The force calculations compare this word
    // with "zv3", so its spelling must match there.
    if (const std::string mode = section.word("wheel_mode"); mode == "modern" || mode == "zv3") {
        config.wheel_mode = mode;
    }
    return config;
}

void ForceFeedbackConfig::save(IniDocument& doc) const {
    SectionWriter section(doc, kSection);
    section.flag("enabled", enabled);
    section.flag("triggers", triggers);
    section.flag("wheel", wheel);
    section.text("wheel_mode", wheel_mode);
    for (const Amount& amount : kAmounts) {
        section.number(amount.key, this->*amount.field);
    }
    section.flag("invert", invert);
}

}  // namespace trov
