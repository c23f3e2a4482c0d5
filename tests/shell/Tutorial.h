#pragma once

// The new player of the tutorial's journeys, who does what the guide shows and nothing else.

#include "Helper/CUAdapter.h"
#include "Helper/NativeCache.h"
#include "Helper/Routes.h"
#include "adventure/map/MapScene.h"
#include "battle/ABattleScene.h"
#include "battle/BattleReport.h"
#include "battle/CBattleScene.h"
#include "battle/CardBattle.h"
#include "cards/CardDetail.h"
#include "cards/CardItem.h"
#include "cards/growth/StrengScene.h"
#include "engine/data/Settings.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UIWidget.h"
#include "shell/guide/Dialogue.h"
#include "shell/guide/GuideLayer.h"
#include "shell/login/LoginScene.h"
#include "shell/main/GameAnnouncementLayer.h"
#include "shell/main/MainScene.h"
#include "shell/plot/PlotScene.h"
#include "tests/adventure/MapJourney.h"
#include "tests/support/Battles.h"
#include "tests/support/Journey.h"
#include "widget/CUItem.h"
#include "widget/CUPopupLayer.h"
#include "widget/Layout.h"

namespace tarnox::tutorial {

template <class T>
inline bool runs() {
    return runningScene() && !runningScene()->getChildren().empty() &&
           dynamic_cast<T*>(runningScene()->getChildren().front().get());
}

inline bool shown(const Node& node) {
    for (const Node* each = &node; each; each = each->getParent()) {
        if (!each->isVisible()) return false;
    }
    return true;
}

/// Whether something that a finger can work lies under `point`: a button, a row, a card, a popup that any tap closes,
/// or the player's portrait.
inline bool controlUnder(const Node& node, Point point) {
    // NOLINTNEXTLINE(readability-use-anyofallof): a walk down the tree reads better as a loop
    for (const Ref<Node>& child : node.getChildren()) {
        if (dynamic_cast<GuideLayer*>(child.get()) || !child->isVisible()) continue;
        const Node* it = child.get();
        const bool control = dynamic_cast<const ControlButton*>(it) || dynamic_cast<const UIWidget*>(it) ||
                             dynamic_cast<const CUItem*>(it) || dynamic_cast<const CardItem*>(it) ||
                             dynamic_cast<const CardBattle*>(it) || dynamic_cast<const CardDetail*>(it) ||
                             dynamic_cast<const CUPopupLayer*>(it) ||
                             it->shownImage() == "Res/main/main_default_avatar.png" ||
                             it->shownImage().starts_with("Res/icon/");
        if (control && shown(*it) && it->worldBoundingBox().contains(point)) return true;
        if (controlUnder(*child, point)) return true;
    }
    return false;
}

/// A new player who does what the guide shows and nothing else: hears out its lines, taps where its finger taps and
/// drags along its finger's stroke. Only where the guide has left a battle does the battle play itself.
class Tutorial : public Journey {
protected:
    Tutorial() { server.setVeteran(false); }

    GuideLayer* guide() { return player.sees(a<GuideLayer>()) ? &player.find<GuideLayer>() : nullptr; }
    Sprite* finger() {
        GuideLayer* layer = guide();
        if (!layer) return nullptr;
        for (const Ref<Node>& child : layer->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child.get());
            if (sprite && sprite->isVisible() && sprite->shownImage().starts_with("Res/guide/common_finger_"))
                return sprite;
        }
        return nullptr;
    }
    /// The clear layer whose rectangle takes the taps of the action.
    Node& hitBox() {
        for (const Ref<Node>& child : guide()->getChildren()) {
            auto* layer = dynamic_cast<ColorLayer*>(child.get());
            if (layer && layer->getOpacity() == 0) return *layer;
        }
        throw std::logic_error("the guide has no hit box");
    }
    /// The far end of a sliding finger's stroke; none for a finger that taps.
    std::optional<Point> strokeEnd() {
        const Point start = centerOf(hitBox());
        Point far = start;
        for (int frame = 0; frame < 40 && finger(); ++frame) {
            player.wait(Player::FRAME);
            if (!finger()) break;
            const Point now = finger()->getPosition();
            if ((now - start).length() > (far - start).length()) far = now;
        }
        if ((far - start).length() < 20) return std::nullopt;
        return far;
    }
    BattleScene* battle() {
        return player.sees(a<BattleScene>()) && !player.sees(a<BattleReport>()) ? &player.find<BattleScene>() : nullptr;
    }

    /// Does what the guide asks until `done`, and leaves a picture of every place that it points at.
    void follow(const std::function<bool()>& done, const std::string& pictures) {
        player.waitUntil(
            [&] {
                if (done()) return true;
                if (guide() && battle()) guidedBattle_ = battle();
                if (player.sees(a<Dialogue>())) {  // NOLINT(bugprone-branch-clone): a later tap has its own why
                    player.tap(screenCenter());
                } else if (finger()) {
                    followFinger(pictures);
                } else if (!guide() && player.sees(textOf("string_continue"))) {
                    // A summoned card asks for a tap of its own before the guide comes back.
                    player.tap(screenCenter());
                } else if (!guide() && player.sees(a<BattleReport>())) {
                    closeReport(player);
                    Settings::setBool("TRUSTEESHIP_BATTLE", false);
                } else if (!guide() && battle() && battle() != autoBattle_ &&
                           (player.sees(a<CBattleScene>()) || battle() == guidedBattle_)) {
                    // Once asked, the battle places and starts by itself in every later half-turn.
                    autoBattle_ = battle();
                    Settings::setBool("TRUSTEESHIP_BATTLE", true);
                    Settings::setBool("ACCELERATE_BATTLE", true);
                    autoBattle_->optionConfirm(true);
                } else {
                    player.wait(0.1f);
                }
                return false;
            },
            900, "the end of the guide");
    }

    void followFinger(const std::string& pictures) {
        // A battle takes placements only once the hand is dealt and its start button is up.
        if (battle()) player.waitFor(image("Res/battle/battle_field_fight_btn.png"), 20);
        player.wait(0.3f);
        if (!finger()) return;
        // What the finger points at may still be on its way, behind a shield.
        player.waitUntil([this] { return !finger() || controlUnder(*runningScene(), centerOf(hitBox())); }, 8,
                         "a control under the finger");
        if (!finger()) return;
        ASSERT_LT(++moves_, 60) << "the guide points at one place again and again";
        player.picture(pictures + "/" + std::to_string(moves_));
        const Point from = centerOf(hitBox());
        if (const std::optional<Point> to = strokeEnd()) {
            player.drag(from, *to).wait(0.5f);
        } else {
            EXPECT_LT((finger()->getPosition() - from).length(), 1) << "the finger taps in the middle of its box";
            expectOnThePortrait(from);
            player.tap(from);
        }
    }
    /// The portrait stands under the band of the broadcast bar, not at the top of the screen. The script's place for it
    /// must follow, or the finger points at its rim while the tap still lands on it.
    void expectOnThePortrait(Point tapped) {
        const Look portrait = Look::where("the portrait", [](const Node& node) {
            return node.shownImage() == "Res/main/main_default_avatar.png" ||
                   node.shownImage().starts_with("Res/icon/");
        });
        for (const Node* node : portrait.inside(a<MainScene>()).findAll()) {
            if (node->worldBoundingBox().contains(tapped)) {
                EXPECT_LT((centerOf(*node) - tapped).length(), 1) << "the finger points beside the portrait";
            }
        }
    }

    Player& logIn() {
        player.launch().waitUntil(runs<LoginScene>, 40, "the login screen").settle();
        if (player.sees(a<GameAnnouncementLayer>())) player.tap(onScreen(0.5, 0.5));
        return player.tap(image("Res/login/login_quickening_btn_goto.png"));
    }
    /// The opening story, skipped once it may be, then a camp and a name.
    void becomeAPlayer() {
        player.waitUntil(runs<PlotScene>, 5, "the opening story").wait(3);
        player.tap(image("Res/common/plot_jump_button.png")).tap(screenCenter()).wait(0.6f);
        player.tap(image("Res/user/user_camp_btn_range_select.png"));
        player.tap(image("Res/user/user_nickname_random_btn.png")).tap(image("Res/user/user_nickname_ok_btn.png"));
        player.waitFor(a<MapScene>());
    }
    bool finished() { return server.player().progress.guide > 0; }
    void expectTheFreeHub() {
        EXPECT_EQ(server.player().progress.guide, 1);
        EXPECT_EQ(server.player().progress.process, 2);
        EXPECT_EQ(playerState().getGuide(), 1);
        EXPECT_FALSE(GuideLayer::isGuide());
        EXPECT_TRUE(server.requests("prize/receive_gift").size() == 1 &&
                    server.requests("mall/lucky_card").size() == 1);
        EXPECT_EQ(server.player().battleDeck().cards.size(), 6U) << "the spare card joined the deck";
        player.waitFor(a<MainScene>());
    }

    int moves_ = 0;
    BattleScene* guidedBattle_ = nullptr;
    BattleScene* autoBattle_ = nullptr;
};

}  // namespace tarnox::tutorial
