#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"

namespace tarnox {

/// What each VIP level grants, level by level, from the currency store.
class VIPPrivilegeLayer : public Layer {
public:
    /// `reply` is the data of mall/mall_list.
    static Scene* scene(Dictionary reply);
    static VIPPrivilegeLayer* create(Dictionary reply);
    bool init(Dictionary reply);

private:
    Node* makeContent(const std::vector<Value>& levels, float width) const;
    Node* makeLevelBlock(int level, const std::vector<std::string>& lines, float width) const;
};

/// The VIP level in gold digits.
AtlasLabel* makeVipNumber(int level);

}  // namespace tarnox
