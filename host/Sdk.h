#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Dictionary.h"
#include "engine/platform/JavaHost.h"

namespace host {

/// Stands in for a channel's SDK manager. It answers in a later frame, as a real one does, and takes no money.
/// The switches and the records are for tests.
class Sdk {
public:
    std::optional<std::string> call(std::string_view method, const engine::JavaArguments& arguments);

    /// When false, the activity has no SDK manager to hand out.
    bool present = true;
    bool loginSucceeds = true;
    bool paymentSucceeds = true;
    /// The account is a guest's until the player binds it.
    bool guestAccount = true;
    std::string accountId;

    std::vector<engine::Dictionary> orders;
    std::vector<engine::Dictionary> reports;
    int serverId = 0;
    int logouts = 0;

private:
    void login() const;
    void buy(const engine::Dictionary& record);
};

}  // namespace host
