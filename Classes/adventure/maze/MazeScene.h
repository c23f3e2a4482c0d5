#pragma once

#include "Helper/ApiRequest.h"
#include "engine/scene/Node.h"

namespace engine {
struct Payload;
}

namespace tarnox {

/// The maze behind one stage. It covers the story map, shows the information panel or the board of one floor, and
/// sends the maze's requests.
class MazeScene : public Node {
public:
    /// The maze swallows at this priority; whatever lies on it comes just before.
    static constexpr int PRIORITY = -1;
    static constexpr int CONTENT_PRIORITY = -2;

    /// `reply` is the data of maze/maze_battle.
    static MazeScene* create(Dictionary reply, int stageId);
    bool init(Dictionary reply, int stageId);
    /// Null once it is gone.
    static MazeScene* getInstance();

    int getStageId() const { return stageId_; }
    /// The "maze_info" of the latest reply.
    Dictionary getDic() const { return reply_.getDictionary("maze_info"); }

    /// What the board has taken from the player's strength since the last save.
    int getStrengthSpent() const { return strengthSpent_; }
    void setStrengthSpent(int strength) { strengthSpent_ = strength; }

    void enterMaze();
    void resetMaze();
    /// Sends the board's last save of a floor, and shows the next one.
    void nextLayer(const ApiRequest& request);
    void battle(std::string_view controller, std::string_view action, int tileId, int tileType);

    bool touchBegan(const Touch&) override { return true; }

protected:
    void onEnter() override;
    void onExit() override;

private:
    void setDic(const Dictionary& reply) { reply_ = reply; }
    void setCurrentLayer(Node* layer);
    Node* getCurrentLayer() const;

    void onResetCallback(const Dictionary& reply);
    void nextLayerCallback(const Dictionary& reply);
    void requestBattleCallback(const Dictionary& setup);
    void battleNotificationCallback(const Payload& result);
    void battleCallbackRequest();
    void onCompletedCallback(const Dictionary& reply);

    Dictionary reply_;
    int stageId_ = 0;
    int strengthSpent_ = 0;
    int battleTileType_ = 0;
};

}  // namespace tarnox
