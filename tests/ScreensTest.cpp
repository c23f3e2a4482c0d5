#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>

#include "Helper/Routes.h"
#include "Helper/Seams.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "tests/support/Journey.h"
#include "tests/support/Screen.h"

namespace tarnox {
namespace {

/// What a screen can leave behind once it is gone.
struct Remains {
    std::size_t objects = Object::liveCount();
    std::size_t textures = Texture::liveCount();
    std::size_t cachedImages = TextureCache::size();
    bool operator==(const Remains&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Remains& remains) {
    return out << remains.objects << " objects, " << remains.textures << " textures, " << remains.cachedImages
               << " cached images";
}

struct Visit {
    TARGETSCENES screen;
    /// The screen's main popup or page, opened on top of it; none for a screen without one.
    std::optional<Look> popup;
};

/// Every screen of the router. Made once the text table is loaded.
std::vector<Visit> visits() {
    return {
        {TARGET_MAIN, image("Res/main/home_notice.png")},
        {TARGET_MAP, {}},
        {TARGET_STRENG, textOf("Streng_card_streng")},
        {TARGET_SNATCH, {}},
        {TARGET_ARENA, text("Live Match")},
        {TARGET_CARD, image("Res/btn/common_btn_group_edit.png")},
        {TARGET_ITEMS, {}},
        {TARGET_MALL, {}},
        {TARGET_MAIL, image("Res/btn/common_btn_icon_new_mail.png")},
        {TARGET_ACHIEVEMENT, {}},
        {TARGET_LOGIN_GIFT, textOf("System_activity_gift")},
        {TARGET_UNFIGHT, {}},
        {TARGET_LEVEL_GIFT, {}},
        {TARGET_FRIENDS, textOf("System_friend_apply")},
        {TARGET_DIAMOND_STORE, {}},
        {TARGET_VIP_GIFT, {}},
        {TARGET_ACTIVITIES, {}},
        {TARGET_MALL_MYSTERY, {}},
        {TARGET_SACRIFICE, {}},
        {TARGET_GUILD, image("Res/btn/common_btn_icon_create_guild.png")},
    };
}

/// A long run is asked for by hand (200 rounds take minutes under the sanitizers); a short one still shows a screen
/// that leaves something behind each time.
int rounds() {
    const char* asked = std::getenv("TARNOX_SCREEN_ROUNDS");
    return asked ? std::max(2, std::atoi(asked)) : 3;
}

class Screens : public Journey {
protected:
    void openAndCloseEach() {
        for (const Visit& visit : visits()) {
            player.open(visit.screen);
            if (visit.popup) player.tap(*visit.popup);
            // Drawn, so that the textures also hold their pixels and their places on the shared pages.
            Screen::capture();
            closeAll();
        }
        // The system menu needs no data, so it has no route.
        player.show(Seams::systemScene()).tap(image("Res/btn/menu_btn_collection.png"));
        Screen::capture();
        closeAll();
    }

    void closeAll() {
        Director::shared().popToRootScene();
        player.settle();
    }
};

TEST_F(Screens, OpeningAndClosingEveryScreenAgainAndAgainLeavesNothingBehind) {
    player.signIn();
    openAndCloseEach();
    const Remains afterFirst;
    for (int round = 2; round <= rounds(); ++round) openAndCloseEach();
    EXPECT_EQ(Remains(), afterFirst) << "after " << rounds() << " rounds";
}

}  // namespace
}  // namespace tarnox
