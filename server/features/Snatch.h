#pragma once

#include "server/Call.h"

namespace practice {

constexpr int ARTIFACT_PIECES = 9;

/// A relic that is gathered piece by piece and then composed into its card.
struct ArtifactKind {
    int cid = 0;
    /// Below this level it is sealed.
    int openLevel = 0;
};

/// The relics in the order of the list.
const std::vector<ArtifactKind>& artifactKinds();

/// The id under which a player keeps a piece: the card's id, then the piece, 1 to 9.
int pieceId(int cid, int piece);
/// How many of this piece a player holds.
int pieceCount(Player& player, int cid, int piece);

struct Relics {
    static constexpr const char* KEY = "relics";
    void fields(Archive& archive) { archive("composedAt", composedAt); }

    /// When each relic was last composed, by card id: each waits a while before the next.
    std::map<int, Time> composedAt;
};

/// A piece that another player snatched, which the battle reports of the mailbox tell of and a revenge may take back.
struct SnatchLoss {
    void fields(Archive& archive) { archive("at", at)("rival", rival)("cardId", cardId)("piece", piece); }

    Time at = 0;
    int rival = 0;
    int cardId = 0;
    /// 1 to 9.
    int piece = 0;
};

struct SnatchLosses {
    static constexpr const char* KEY = "snatch_losses";
    void fields(Archive& archive) { archive("losses", losses); }

    /// The oldest first.
    std::vector<SnatchLoss> losses;
};

}  // namespace practice
