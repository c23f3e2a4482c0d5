#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Layer.h"
#include "widget/CUItemDelegate.h"

namespace tarnox {

/// The settings page: one switch for the music and one for the sound effects. A tap acts at once and is kept.
class SystemConfigLayer : public Layer, public CUItemDelegate {
public:
    enum RowTag { MUSIC_ROW = 1, EFFECTS_ROW = 2 };

    static Scene* scene();
    static SystemConfigLayer* create();
    bool init();

    void itemDidSelected(CUItem* row) override;

private:
    void addRows();
    void onBack();

    bool musicOn_ = true;
    bool effectsOn_ = true;
    CUItem* musicRow_ = nullptr;
    CUItem* effectsRow_ = nullptr;
};

}  // namespace tarnox
