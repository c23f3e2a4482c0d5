#pragma once

#include "engine/ui/TableViewCell.h"
#include "widget/CUItemDelegate.h"

namespace tarnox {

/// The row of every list, centred on its position. It recognises its own taps, at priority -1 and without swallowing
/// them, so the list under it still scrolls; a tap toggles its selected look and goes to the delegate.
///
/// Each create function is one fixed layout. An image name or a text that may be left out is left out by an empty one.
class CUItem : public TableViewCell {
public:
    // Tags of the children that screens look up.
    static constexpr int TAG_TITLE = 1;
    static constexpr int TAG_FIRST_GIFT = 10;
    static constexpr int TAG_CARD_ICON = 105;
    static constexpr int TAG_CURRENCY = 115;
    static constexpr int TAG_OFFER_TITLE = 1001;
    static constexpr int TAG_OFFER_SUBTITLE = 1002;
    static constexpr int TAG_OFFER_PRICE = 1003;

    using Text = std::string_view;

    // ---- General rows ----

    static CUItem* createCommon(Node* iconNode, Text title, Text subtitle);
    static CUItem* createPropsItem(Text iconImage, Text title, Text subtitle);
    static CUItem* createHelpItem(Text iconImage, Text title, Text subtitle);
    static CUItem* createSetItem(Text iconImage, Text title, Text subtitle);
    static CUItem* createMailItem(Text iconImage, Text title, Text name, Text time);

    /// State 3 is an achievement whose reward has been collected.
    static CUItem* createAchievementItem(Text iconImage, int frameLevel, int state, Text title, Text description,
                                         int progress, int goal, int reward);

    /// The icons get the tags 10, 11 ... A `buttonTag` other than 0 makes the child with that tag the row's button.
    static CUItem* createPacks(Text title, Text subtitle, bool opened, const std::vector<Node*>& icons, int buttonTag);

    // ---- Decks ----

    /// Without an icon name the row shows the default avatar.
    static CUItem* createCardItemNormal(Text iconName, int evolution, int stars, Text title, Text skillName);
    static CUItem* createCardItemDisabled(int openLevel);

    // ---- Players ----

    /// A contribution of -1 is left out, and so is a null `extraNode`.
    static CUItem* createMemberItem(Text name, Text iconPath, int level, Text lastLogin, Text roleText,
                                    int contribution, Node* extraNode);

    /// With evolution and stars both -1 the icon name is an image. Intimacy 0 and 1 show a mark.
    static CUItem* createFriendsItem(Text iconName, int evolution, int stars, Text title, Text rightLine, Text leftLine,
                                     int intimacy);
    static CUItem* createFriendsGift(Text iconName, int evolution, int stars, Text name, Text subtitle, int intimacy,
                                     const std::vector<Node*>& icons, int buttonTag);

    static CUItem* createArenaItemNormal(Text iconName, int evolution, int stars, Text name, Text secondLine,
                                         Text image, int level);
    static CUItem* createArenaItemOnlineRank(Text iconName, int evolution, int stars, Text name, Text subtitle,
                                             int rank);
    static CUItem* createArenaItemIntegralRank(Text iconName, int evolution, int stars, Text name, int level,
                                               int points, int rank);
    static CUItem* createArenaItemChampionRank(Text iconName, int evolution, int stars, Text name, int level,
                                               int points, int rank);

    // ---- Offers ----

    /// A banner with its price as a text in a colour.
    static CUItem* createMallItem(Text background, Text selectedBackground, Text title, Text subtitle, Text priceText,
                                  Color color);

    /// A banner with its price as a green text or, without one, as a currency and an amount.
    static CUItem* createMallItem(Text background, Text selectedBackground, Text title, Text subtitle, Text priceText,
                                  Text currencyIcon, int amount);

    /// A card that was drawn.
    static CUItem* createMallItem(Text iconName, int evolution, int stars, Text cardName, int attack, int hp, int cost,
                                  Text extraImage, bool isNew);

    /// A card, or pieces of one, for sale.
    static CUItem* createMallItem(Text iconName, int evolution, int stars, Text title, Text subtitle, Text currencyIcon,
                                  int amount);
    static CUItem* createMallPiecesItem(Text iconName, int evolution, int stars, Text title, Text subtitle,
                                        Text currencyIcon, int amount);

    /// An item for sale; with a limit, `count` purchases are left.
    static CUItem* createMallItem(Text iconImage, Text title, Text subtitle, Text currencyIcon, int price,
                                  int count = 0, int limit = 0);

    /// A pack of the currency store.
    static CUItem* createMallItem(Text iconImage, Text title, Text subtitle, Text rightText);

    /// A bare row of the size of its normal background.
    CUItem(Text normalImage, Text selectedImage, Text disabledImage);

    void setDelegate(WeakRef<CUItemDelegate> delegate) { delegate_ = std::move(delegate); }

    /// Changes the look only; the delegate hears nothing.
    void setSelected(bool selected);
    bool getSelected() const { return selected_; }

    void setTouchEnabel(bool enabled) { setTouchEnabled(enabled); }

    /// Switches taps off and shows the disabled background, if the layout has one.
    void setDisabled();

    /// Selects the row and shows its corner marker, or the opposite.
    void setPlay(bool playing);

    /// Greys the row out as read.
    void mask();

    /// Shows the state of a settings row, on its switch and in brackets behind its title.
    void cutover(bool on);

    /// Marks the row as the player's own, which takes no taps.
    void setMe();

    bool touchBegan(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

private:
    bool isNearestRowTo(Point world) const;
    void colorLabels(int lastTag, Color color);

    std::string normalImage_;
    std::string selectedImage_;
    std::string disabledImage_;
    Sprite* background_;
    Ref<Sprite> cornerMarker_;
    WeakRef<CUItemDelegate> delegate_;
    int buttonTag_ = 0;
    bool selected_ = false;
};

}  // namespace tarnox
