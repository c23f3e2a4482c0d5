#pragma once

#include <array>

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"

/// The story map as the client keeps it, and the rules by which stars open stages. The server applies the same rules,
/// so it is not asked again after a battle.
namespace tarnox {

enum StageType : int {
    STAGE_NORMAL = 1,
    STAGE_BOSS = 2,
    STAGE_SECRET = 3,
    STAGE_HELP_BATTLE = 4,
    STAGE_MAZE = 5,
    STAGE_EVENT_BOSS = 10,
};

enum StageActivity : int { ACTIVITY_NONE, ACTIVITY_BOSS, ACTIVITY_FESTIVAL };

/// A stage has this many difficulty levels, and a star for each.
inline constexpr int STAGE_LEVELS = 3;
inline constexpr int STAR_BOXES = 3;

/// The key of a value that each level has: "stage_gold" at level 1 is "stage_gold_b".
std::string levelKey(std::string_view name, int level);

struct StageRewards {
    int gold = 0;
    int exp = 0;
    int goddess = 0;
};

struct StageRecord {
    static StageRecord read(const Dictionary& record);

    /// The level that is played next. A demon has the player replay the last one that was cleared.
    int reachedLevel() const;
    bool isRepeatable() const { return star == STAGE_LEVELS && !attacked; }
    bool isCleared() const { return open && star > 0; }
    bool hasDemonGoldWaiting() const { return award && !attacked; }

    /// Takes the rewards of repeat plays from a battle set-up's "stage_copies_data", which has no goddess tears.
    void updateThreeStarStageData(const Dictionary& copies);

    int id = 0;
    int type = 0;
    int activity = ACTIVITY_NONE;
    bool open = false;
    int star = 0;
    /// A demon occupies the stage.
    bool attacked = false;
    /// The stage pays `demonGold` once the map is rid of its demons.
    bool award = false;
    int demonGold = 0;
    std::string name;
    std::string code;
    /// The button's lower-left corner, in fractions of the map's picture.
    Point position;
    int cost = 0;
    StageRewards firstRewards;
    std::array<StageRewards, STAGE_LEVELS> repeatRewards;
    /// The `GainItem` on each level's card.
    std::array<Dictionary, STAGE_LEVELS> gains;
};

/// A reward for earning `grade` stars on one map.
struct StarBox {
    int grade = 0;
    int isAward = 0;
    std::vector<Dictionary> gains;
    /// The records of the cards among the gains, by their id.
    Dictionary cards;
};

/// What a won battle has changed on its map.
struct StageOutcome {
    /// The stage's new number of stars; 0 when the win gave none.
    int star = 0;
    std::vector<int> openedStages;
    /// The last demon is gone, so the stages pay their gold.
    bool coins = false;
};

class MapRecord {
public:
    static MapRecord read(const Dictionary& record);

    /// Whether the boss has been beaten.
    bool isBossOpen() const;
    /// Whether the secret stage is open and still without a star.
    bool isSecretOpen() const;
    /// Whether the stage that leads to the maze has been cleared.
    bool isMazeOpen() const;

    /// Gives the stage at this index its star, or frees it of its demon, and opens what follows from that.
    StageOutcome winStage(int stageIndex);

    /// Null when there is no such stage.
    const StageRecord* stageAt(int index) const;
    StageRecord* stageAt(int index);
    /// -1 when there is no such stage.
    int indexOfStage(int stageId) const;

    bool open = false;
    bool demon = false;
    std::string image;
    std::string name;
    int code = 0;
    int stars = 0;
    int earnedStars = 0;
    /// The id of the stage whose clear opens the maze.
    int stageBeforeMaze = 0;
    int starsForSecret = 0;
    std::vector<StarBox> boxes;
    std::vector<StageRecord> stages;

private:
    /// A map's boss, secret, help-battle or maze stage is the last one of that type.
    int indexOfLast(StageType type) const;
    bool isCleared(int stageIndex) const;

    bool updateDemonAndCoin(StageRecord& stage);
    int updateMapAndStageStar(StageRecord& stage);
    void openStage(int stageIndex, StageOutcome& outcome);
    void openNextNormalStage(StageOutcome& outcome);
    void openBossStage(StageOutcome& outcome);
    void openHelpBattleStage(StageOutcome& outcome);
    void openSecretStage(StageOutcome& outcome);
    void openMazeStage(StageOutcome& outcome);
};

/// The maps of the selected big map, and what the map needs to know of the player.
struct StoryMapData {
    static StoryMapData read(const Dictionary& reply);
    static std::vector<MapRecord> readMaps(const Dictionary& reply);

    /// How many maps are open before the first closed one.
    int openMapCount() const;
    /// The stage whose clear opens the first maze; 0 when there is none.
    int firstOpenMazeStage() const;
    int demonMapCount() const;

    /// Whether this stage is about to give its card.
    bool isGiftDue(const StageRecord& stage) const;

    int bigMap = 1;
    int openBigMaps = 1;
    bool giftPending = false;
    std::vector<MapRecord> maps;
};

}  // namespace tarnox
