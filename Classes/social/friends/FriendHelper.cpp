/*
 * Gives the friend screens one shared fallback icon and one shared way to send a friend request.
 */
#include "social/friends/FriendHelper.h"

#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr std::string_view DEFAULT_ICON = "i1001";

}  // namespace

std::string friendIcon(const Dictionary& entry, std::string_view key) {
    const std::string icon = entry.getString(key);
    return icon.empty() ? std::string(DEFAULT_ICON) : icon;
}

void applyForFriend(Node* target, int uid, Callback<> replied) {
    // The reply's data is dropped, so callers learn only that it came.
    NetConnect::requestLoading(
        target, [replied = std::move(replied)](Dictionary) { replied(); },
        apiRequest("friend", "apply_friend", {{"friend_uid", uid}}));
}

}  // namespace tarnox
