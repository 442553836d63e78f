#pragma once

#include <stdexcept>
#include <string>

// The archive code reports failure through a bool and a message. Inside, it unwinds.
namespace trov {

/// A failure whose text is already fit for the player.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Stores the message, if the caller wants one, and returns false.
inline bool report(std::string* error, std::string message) {
    if (error) {
        *error = std::move(message);
    }
    return false;
}

/// Runs `action` and says whether it got through. Any exception but a Refusal is reported after
/// `context`.
template <typename Action>
bool attempt(std::string* error, const std::string& context, Action&& action) {
    try {
        action();
        return true;
    } catch (const Refusal& refusal) {
        return report(error, refusal.what());
    } catch (const std::exception& failure) {
        return report(error, context + ": " + failure.what());
    } catch (...) {
        return report(error, context);
    }
}

}  // namespace trov
