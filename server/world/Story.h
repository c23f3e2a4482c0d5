#pragma once

#include "server/world/Dice.h"
#include "server/world/Player.h"

namespace practice {

enum class StageType { Normal = 1, Boss, Secret, HelpBattle, Maze, EventBoss = 10 };

/// A stage has this many difficulty levels, and a star for each.
constexpr int STAGE_GRADES = 3;

struct Stage {
    bool givesStars() const { return type <= StageType::Secret; }

    int id = 0;
    StageType type{};
    const char* name = nullptr;
    /// The player's level that its easiest grade is made for.
    int level = 0;
    Race race{};
    /// The card that its first star gives.
    int prize = 0;
};

/// The roads that Resources/map draws. The stages stand on them in order.
enum class Road { Loop, Wave };

struct StoryMap {
    /// Six normal stages and the boss make up the road; the secret stage and one of another type lie beside it.
    static constexpr int BOSS = 6;
    static constexpr int SECRET = 7;
    static constexpr int LANDMARK = 8;

    int id = 0;
    /// The big map that it belongs to.
    int area = 0;
    const char* name = nullptr;
    const char* image = nullptr;
    Road road{};
    bool mirrored = false;
    /// The stage whose clear opens the maze, if the map has one.
    int mazeKey = 0;
    std::array<Stage, LANDMARK + 1> stages;
};

/// In the order in which they open.
std::span<const StoryMap> storyMaps();
/// Both refuse an unknown stage.
const StoryMap& mapOfStage(int stageId);
const Stage& storyStage(int stageId);

/// How far a player has come on the story map. What is open follows from the stars.
struct StoryProgress {
    static constexpr const char* KEY = "story";
    /// The stars of a map that open its secret stage, once its boss is beaten.
    static constexpr int STARS_FOR_SECRET = 12;

    /// Where the player left a big map.
    struct Bookmark {
        void fields(Archive& archive) { archive("selected_map", selectedMap)("show_chapter", showChapter); }

        int selectedMap = 1;
        int showChapter = 0;
    };

    int starsOf(int stageId) const;
    int starsOn(const StoryMap& map) const;
    bool hasConquered(const StoryMap& map) const { return starsOf(map.stages[StoryMap::BOSS].id) > 0; }
    bool isOpen(const StoryMap& map) const;
    bool isOpen(const Stage& stage) const;
    int openAreas() const;

    /// Lets demons take two stages of a conquered map, unless an invasion is going on.
    void invade(const StoryMap& map, Dice& dice);
    bool isInvaded(const StoryMap& map) const;

    void fields(Archive& archive);

    /// By stage id.
    std::map<int, int> stars;
    /// The indices of the star boxes, by map id.
    std::map<int, std::set<int>> claimedBoxes;
    /// The ids of the stages that demons hold, and whether the client has had a map list with them.
    std::set<int> demons;
    bool demonsShown = false;
    bool giftReceived = false;
    std::map<int, Bookmark> bookmarks;
};

}  // namespace practice
