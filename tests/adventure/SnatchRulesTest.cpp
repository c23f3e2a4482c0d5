/*
 * Sends snatch and revenge commands straight to a PracticeServer, without the client's screens.
 * Each command carries its sender's device as "code", so a single server tells two players apart.
 * The tests then read pieces, power and logged losses from the server's own players and compare
 * them with the replies.
 */
#include <gtest/gtest.h>

#include "server/PracticeServer.h"
#include "server/features/Snatch.h"

namespace practice {
namespace {

constexpr int DRAGON = 239;

/// Two players of the same world, as `tarnox-server` serves them.
class SnatchRules : public testing::Test {
protected:
    Record send(const std::string& device, const std::string& command, Record params) {
        return server.send(command, params.add({{"code", device}}));
    }

    PracticeServer server{{.veteran = true}};
};

TEST_F(SnatchRules, APieceWonFromAnotherPlayerLeavesThemAndIsLogged) {
    send("thief", "user/login", {});
    send("owner", "user/login", {});
    // These are references, so later reads show what the commands have changed.
    Player& thief = server.player("thief");
    Player& owner = server.player("owner");
    // With no pieces to begin with, the single piece counted after the win can only be the
    // owner's.
    thief.artifactPieces.clear();

    const Record opponents =
        send("thief", "artifact/matching_user_list", {{"artifact_card_id", DRAGON}, {"artifact_card_sort", 3}})["data"];
    ASSERT_EQ(opponents["user_list"][0]["id"].asInt(), owner.uid) << "the other player holds three of piece 3";

    const Record result = send("thief", "artifact/snatch_auto_battle",
                               {{"enemy_uid", owner.uid}, {"artifact_card_id", DRAGON}, {"artifact_card_sort", 3}});
    ASSERT_TRUE(result["data"]["iswin"].asBool()) << "equal decks: the attacker wins";
    EXPECT_EQ(pieceCount(thief, DRAGON, 3), 1);
    EXPECT_EQ(pieceCount(owner, DRAGON, 3), 2);
    ASSERT_EQ(owner.state<SnatchLosses>().losses.size(), 1U);
    EXPECT_EQ(owner.state<SnatchLosses>().losses[0].rival, thief.uid);
    EXPECT_EQ(owner.state<SnatchLosses>().losses[0].piece, 3);
    EXPECT_EQ(thief.power, 36 - 2);
}

TEST_F(SnatchRules, ARevengeAsksBeforeFightingForAnotherPiece) {
    send("avenger", "user/login", {});
    send("rival", "user/login", {});
    const Player& rival = server.player("rival");
    const Record fight{
        {"enemy_uid", rival.uid}, {"artifact_card_id", DRAGON}, {"artifact_card_sort", 7}, {"is_revenge", 5}};
    EXPECT_EQ(send("avenger", "artifact/snatch_battle", fight)["data"], (Record{{"tips", 1}}));
    EXPECT_EQ(server.player("avenger").power, 36) << "a question costs nothing";

    // The question changed nothing, so the same fight is sent again with the consent added. Piece
    // 7 was asked for, yet the setup offers piece 1, since the rival does not hold the seventh.
    Record confirmed = fight;
    confirmed["revenge_confirm"] = 1;
    const Record setup = send("avenger", "artifact/snatch_battle", confirmed)["data"];
    EXPECT_EQ(setup["is_revenge"].asInt(), 5);
    EXPECT_EQ(setup["stage_gain"]["gain_wins"][0]["i"].asString(), "p239_1") << "the first piece the rival holds";
}

}  // namespace
}  // namespace practice
