#pragma once

#include "Helper/GainType.h"
#include "Helper/Prelude.h"
#include "engine/data/Format.h"
#include "engine/platform/Language.h"

namespace tarnox {

/// Small things that every screen needs.
class CUTools {
public:
    /// The interface text of `key`, valid for the rest of the run; a key that the table lacks stands for itself.
    /// The language matters only for the call that loads the table, and English means the device's language.
    static const std::string& GetLanguage(std::string_view key, int language = LANGUAGE_CHINESE);

    /// The short form of a count: "1 234", "1 234k", "123M".
    static std::string Conversion(int count);

    /// The base URL of the web pages of the player's download channel.
    static std::string GetChannelURL();

    // ---- Stars: a row of five of which `count` show, placed by the centre of its first three widths ----

    static Node* GetStars(int count, std::string_view image = "Res/res/resource_icon_star.png");
    static Node* GetBigStars(int count);
    /// Honour stars: the earned ones lie over the empty slots.
    static Node* GetStars(int slots, int earned);

    /// The colour in which a card of this colour code has its name written.
    static Color GetCardColor3B(int code);

    // ---- Icons. Stars and counts of 0 are not shown ----

    /// Any image in the evolution frame of `rank`.
    static Sprite* GenIcon(std::string_view image, int rank, int stars, int number);
    /// A card's icon, with the evolved art above rank 3.
    static Sprite* GetIcon(std::string_view name, int rank, int stars, int number = 0);
    static Sprite* GetPiecesIcon(std::string_view name, int rank, int stars, int number);
    /// A `GainType` in the resource box. Items, pieces and potions need their image's name, or the box stays empty.
    static Sprite* GetResIcon(int type, int count, std::string_view imageName = {});
    /// The icon of a `GainItem`. While the setting "m_is_pop" is on, the reward is also reported to the host.
    static Sprite* GetResIconForDic(const GainItem& gain);

    /// Adds the back button at the lower right of `screen`, and returns its layer. It acts when the finger goes down,
    /// and only once: a screen that stays after the press calls `enableBackButton`.
    static UILayer* backButton(Node* screen, Callback<Node*> action, int priority);
    static void enableBackButton(Node* screen);

    /// The images `prefix` + "1000.png", "1001.png" and so on, `delay` seconds each.
    static engine::Animation* Animation(std::string_view prefix, int frames, float delay);

    /// Raises the player to the level that the experience has earned, and shows it. 1 if there was a new level, else 0.
    static int Level();
};

/// The interface text of `key`, with its placeholders filled in if arguments are given: `tr("Widget_level", level)`.
template <class... Args>
std::string tr(std::string_view key, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return CUTools::GetLanguage(key);
    } else {
        return engine::format(CUTools::GetLanguage(key), args...);
    }
}

}  // namespace tarnox
