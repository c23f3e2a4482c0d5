#include "Screens.h"

#include "Helper/Routes.h"
#include "Helper/Seams.h"

// Splash
#include "shell/login/IntroLayer.h"

// Home hub
#include "shell/main/MainScene.h"

// Tutorial
#include "shell/guide/Dialogue.h"
#include "shell/guide/GuideLayer.h"

// System menu
#include "shell/system/SystemScene.h"

// Arena
#include "battle/arena/ArenaScene.h"

// Decks
#include "cards/CardDetail.h"
#include "cards/decks/CardScene.h"

// Card growth
#include "cards/growth/StrengScene.h"

// Story map
#include "adventure/map/MapScene.h"

// Artifacts
#include "adventure/snatch/SnatchHolyLayer.h"
#include "adventure/snatch/SnatchScene.h"

// Tower
#include "adventure/tower/UnFightScene.h"

// Guild
#include "social/guild/GuildEntry.h"

// Friends
#include "social/friends/FriendsLayer.h"

// Mail
#include "social/mail/MailBattleLogLayer.h"

// Chat
#include "social/chat/ChatHelper.h"
#include "social/chat/ChatScene.h"

// Ticker
#include "social/ticker/PigLayer.h"

// Mall
#include "shop/mall/MallScene.h"

// Currency store
#include "shop/store/DiamondStoreScene.h"

// Gifts
#include "shop/rewards/GiftLayer.h"

// Bag
#include "shop/rewards/MyItemsLayer.h"

// Events
#include "shop/events/ActivitiesLayer.h"
#include "shop/events/BossBattleLayer.h"

// Sacrifice
#include "shop/events/SacrificeLayer.h"

// Tasks
#include "shop/rewards/AchievementLayer.h"

namespace tarnox {

// A route is `Routes::add(TARGET_X, [](Dictionary data) { return X::scene(data); })`, and a hook `Seams::hooks().x =
// ...`.
void wireScreens() {
    // Splash
    Seams::hooks().introScene = IntroLayer::scene;

    // Home hub
    Routes::add(TARGET_MAIN, MainScene::scene);
    Seams::hooks().hubExists = [] { return MainScene::getInstance() != nullptr; };

    // Tutorial
    Seams::hooks().isGuide = GuideLayer::isGuide;
    Seams::hooks().executeGuide = [](Node* node) { GuideLayer::Execute(node); };
    Seams::hooks().executeFeatureGuide = [](Node* node, int guide) { GuideLayer::Execute(node, guide); };
    Seams::hooks().resumeGuide = GuideLayer::Guide;
    Seams::hooks().endGuide = GuideLayer::destroyInstance;
    Seams::hooks().tellStory = [](int story, WeakRef<DialogueDelegate> delegate) -> Node* {
        Dialogue* dialogue = Dialogue::create(story);
        if (dialogue) dialogue->setDelegate(std::move(delegate));
        return dialogue;
    };
    Seams::hooks().dialogue = [](const PropertyList& entries, WeakRef<DialogueDelegate> delegate) -> Node* {
        Dialogue* dialogue = Dialogue::create(entries);
        if (dialogue) dialogue->setDelegate(std::move(delegate));
        return dialogue;
    };

    // System menu
    Seams::hooks().systemScene = SystemScene::scene;

    // Arena
    Routes::add(TARGET_ARENA, ArenaScene::scene);

    // Decks
    Routes::add(TARGET_CARD, [](Dictionary data) { return CardScene::scene(data); });
    Seams::hooks().deckScene = [](Dictionary deck, bool forGuildWar) { return CardScene::scene(deck, forGuildWar); };
    Seams::hooks().cardDetail = [](Dictionary card) -> Layer* { return CardDetail::create(card); };
    Seams::hooks().showCard = [](Dictionary card) -> Layer* { return CardDetail::show(card); };
    Seams::hooks().showCardOver = [](Dictionary card, int priority, int z) -> Layer* {
        return CardDetail::showOver(card, priority, z);
    };

    // Card growth
    Routes::add(TARGET_STRENG, [](Dictionary) { return StrengScene::scene(); });

    // Story map
    Routes::add(TARGET_MAP, MapScene::scene);
    Seams::hooks().watchStageBattle = [] {
        if (MapScene* map = MapScene::getInstance()) map->addBattleCallBackObserver();
    };

    // Artifacts
    Routes::add(TARGET_SNATCH, SnatchScene::scene);
    Seams::hooks().revengeScene = [](Dictionary reply, Node* owner) {
        return SnatchHolyLayer::scene(reply, SnatchHolyLayer::REVENGE, owner);
    };

    // Tower
    Routes::add(TARGET_UNFIGHT, UnFightScene::scene);

    // Guild
    Routes::add(TARGET_GUILD, guildScene);

    // Friends
    Routes::add(TARGET_FRIENDS, FriendsLayer::scene);

    // Mail
    Routes::add(TARGET_MAIL, MailBattleLogLayer::scene);

    // Chat
    Seams::hooks().attachChat = [](Node* hub) {
        // The channel first, so that the panel enters the hub on the world channel and never polls the guild's there.
        ChatScene* chat = ChatScene::instance();
        chat->SetChatOrGuild(ChatScene::WORLD);
        chat->attachToLayer(hub);
    };
    Seams::hooks().shareCard = [](int cardId) {
        ChatHelper* chat = ChatHelper::sharedChatHelper();
        chat->setChatType(ChatHelper::WORLD_CHANNEL);
        chat->sendCard(cardId, 0);
    };
    Seams::hooks().attachGuildChat = [](Node* home) {
        // The hall is built, or uncovered after the hub took the panel: the panel enters it on the guild channel,
        // which it polls from then on.
        ChatScene* chat = ChatScene::instance();
        chat->SetChatOrGuild(ChatScene::GUILD);
        if (chat->getParent() != home) chat->attachToLayer(home);
    };

    // Ticker
    Seams::hooks().announce = PigLayer::announce;

    // Mall
    Routes::add(TARGET_MALL, [](Dictionary data) { return MallScene::scene(data, MallScene::TAB_SUMMON); });
    Routes::add(TARGET_MALL_MYSTERY,
                [](Dictionary data) { return MallScene::scene(data, MallScene::TAB_SECRET_SHOP); });

    // Currency store
    Routes::add(TARGET_DIAMOND_STORE, DiamondStoreScene::scene);

    // Gifts
    Routes::add(TARGET_LOGIN_GIFT, [](Dictionary data) { return GiftLayer::scene(data); });
    Routes::add(TARGET_LEVEL_GIFT, [](Dictionary data) { return GiftLayer::scene(data); });
    Routes::add(TARGET_VIP_GIFT, [](Dictionary data) { return GiftLayer::scene(data, 1); });

    // Bag
    Routes::add(TARGET_ITEMS, MyItemsLayer::scene);

    // Events
    Routes::add(TARGET_ACTIVITIES, ActivitiesLayer::scene);
    Seams::hooks().bossBattleScene = BossBattleLayer::scene;

    // Sacrifice
    Routes::add(TARGET_SACRIFICE, SacrificeLayer::scene);

    // Tasks
    Routes::add(TARGET_ACHIEVEMENT, AchievementLayer::scene);
}

}  // namespace tarnox
