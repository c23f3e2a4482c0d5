#pragma once

#include <array>

#include "Helper/Prelude.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// The nine pieces of one relic over its picture: the missing ones veiled, the owned ones with their counts. A tap
/// selects a piece; a second tap on the selected one asks the detail to look for whom to snatch it from.
class PiecesLayer : public Layer {
public:
    static constexpr int PIECES = 9;
    static constexpr int TOUCH_PRIORITY = -3;

    /// Counts beyond the ninth are ignored, and missing ones read 0.
    static PiecesLayer* create(std::string_view picture, const std::vector<int>& counts);
    bool init(std::string_view picture, const std::vector<int>& counts);

    /// From 1.
    int getSelectIndex() const { return selected_; }
    void setPiecesLayerTouchEnable(bool enabled);

private:
    void addPiece(int piece);
    void select(int piece);
    void onPieces(Node* sender);

    std::array<int, PIECES> counts_{};
    std::array<Node*, PIECES> buttons_{};
    int selected_ = 1;
    bool building_ = true;
    Sprite* splitter_ = nullptr;
    Ref<Sprite> selection_;
};

}  // namespace tarnox
