#pragma once

#include "Helper/Prelude.h"

namespace tarnox {

/// The particle effects of the strengthening screen, on its panel or its main slot.
class EvolveEffect {
public:
    static void showSacrificeDisappearEffect(Node& panel);
    static void showSelectedSacrificeEffect(Node& panel);
    static void hiddenSelectedSacrificeEffect(Node& panel);
    static void showMaterialEnoughEffect(Node& panel);
    static void hiddenMaterialEnoughEffect(Node& panel);

    static void showCardAbsorbEffect(Node& mainSlot);
    static void showCardPosureEffect(Node& mainSlot);
};

}  // namespace tarnox
