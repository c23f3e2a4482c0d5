#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// One page of the guild war map: its picture and its stages, each with its stars and a marker while it is attacked.
class GuildWarMapLayer : public Layer {
public:
    static constexpr int STARS_TAG = 100;
    static constexpr int FIGHTING_TAG = 200;
    /// Stages shown on a page, from the first: more than its picture holds side by side.
    static constexpr int MOST_STAGES = 30;

    /// `stages` holds a member for each page, and `targetId` and `map_img` for all of them.
    static GuildWarMapLayer* create(Dictionary stages, std::string_view pageName);
    bool init(Dictionary stages, std::string_view pageName);

    /// Takes the state of the stages that `states` names, by their ids.
    void updateAllStageStar(const Dictionary& states);
    static void setStageStar(int stars, Node& button);
    static void setStageFighting(bool fighting, Node& button);

    const std::vector<Ref<ControlButton>>& getStageButtons() const { return buttons_; }

private:
    ControlButton* createStage(const Dictionary& stage);
    void stageBtnClicked(Node* button);

    Dictionary stages_;
    Sprite* picture_ = nullptr;
    std::vector<Ref<ControlButton>> buttons_;
};

}  // namespace tarnox
