#include <chrono>

#include "server/Feature.h"

namespace practice {
namespace {

struct Calendar {
    static constexpr const char* KEY = "sign_in";
    void fields(Archive& archive) { archive("lastDay", lastDay)("signedDays", signedDays); }

    int lastDay = 0;
    /// In the month of `lastDay`.
    int signedDays = 0;
};

std::chrono::year_month monthOf(int day) {
    const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(day))};
    return date.year() / date.month();
}

/// The reward for the month's `index`th sign-in, from 0. Each week is richer than the one before.
Gain rewardFor(int index) {
    const int week = index / 7 + 1;
    const Gain rewards[] = {Gain::gold(2000 * week),       Gain::item(Item::SmallStrengthPotion, week),
                            Gain::diamonds(10 * week),     Gain::item(Item::SmallPowerPotion, week),
                            Gain::essence(20 * week),      Gain::item(Item::HeroStone, week),
                            Gain::diamonds(40 + 20 * week)};
    return rewards[index % 7];
}

Record calendarOf(Call& call) {
    const Calendar& calendar = call.player.state<Calendar>();
    const auto month = monthOf(dayOf(call.world.now));
    Value days = list();
    while (days.size() < static_cast<unsigned>((month / std::chrono::last).day())) {
        days.append(list(rewardFor(static_cast<int>(days.size()))));
    }
    return {{"m", static_cast<unsigned>(month.month())},
            {"num", monthOf(calendar.lastDay) == month ? calendar.signedDays : 0},
            {"sginin", days}};
}

/// False when the player has signed today already.
bool sign(Call& call) {
    Calendar& calendar = call.player.state<Calendar>();
    const int today = dayOf(call.world.now);
    if (calendar.lastDay == today) return false;
    if (monthOf(std::exchange(calendar.lastDay, today)) != monthOf(today)) calendar.signedDays = 0;
    call.player.grant(rewardFor(calendar.signedDays++));
    call.player.count("sign_ins");
    return true;
}

/// The hub shows the calendar when the login brings one. It would get in the tutorial's way.
void signAtLogin(Call& call, Record& data) {
    if (call.player.progress.guide == 0 || !sign(call)) return;
    data["user_info"] = call.userInfo({{"signin_info", calendarOf(call)}});
}

Record showCalendar(Call& call) {
    if (call.player.progress.guide > 0) sign(call);
    return {{"signin_info", calendarOf(call)}, {"user_info", call.userInfo()}};
}

/// A veteran's first day is signed already, and its reward long spent.
void signFirstDay(Call& call) {
    call.player.state<Calendar>() = {dayOf(call.world.now), 1};
}

const Feature SIGN_IN =
    Feature().command("user/singin_prize", showCalendar).after("user/login", signAtLogin).veteran(signFirstDay);

}  // namespace
}  // namespace practice
