#include "host/Sdk.h"

#include "Helper/SdkReport.h"
#include "HostEntry.h"
#include "engine/base/MainThread.h"

namespace host {
namespace {

using engine::Dictionary;
using tarnox::SdkReport;

constexpr std::string_view PRICES = R"(["$0.99", "$4.99", "$9.99", "$19.99", "$49.99", "$99.99"])";

void answer(const std::string& notification, const std::optional<std::string>& json = {}) {
    engine::MainThread::post([=] { tarnox::HostEntry::nativeCallback(notification, json); });
}

}  // namespace

std::optional<std::string> Sdk::call(std::string_view method, const engine::JavaArguments& arguments) {
    if (method == "getPrices") return std::string(PRICES);
    if (method == "login") login();
    if (method == "buy") buy(Dictionary::parse(std::get<std::string>(arguments.at(0))));
    if (method == "changeServer") serverId = std::get<int>(arguments.at(0));
    if (method == "logout") ++logouts;
    return std::nullopt;
}

void Sdk::login() const {
    if (!loginSucceeds) return answer("SDK_LOGIN_FAILURE");
    answer(guestAccount ? "USERFROMQUICK" : "NO_USERFROMQUICK");
    answer("SDK_LOGIN_SUCCESS", Dictionary{{"account", accountId}}.compact());
}

void Sdk::buy(const Dictionary& record) {
    // Event reports come through the same method as orders, and must never be answered as a payment.
    if (!record.has("who")) {
        orders.push_back(record);
        return answer(paymentSucceeds ? "SDK_BUY_SUCCESS" : "SDK_BUY_FAILURE");
    }
    reports.push_back(record);

    // Two of the reports ask the SDK to open a screen of its own.
    if (record.getInt("who") == SdkReport::SHARE) answer("SHARESUCCESS");
    if (record.getInt("who") == SdkReport::BINDING) {
        guestAccount = false;
        answer("BINGING_TO_LOGIN");
    }
}

}  // namespace host
