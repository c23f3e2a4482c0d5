#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Node.h"

namespace tarnox {

class MBattleCard;

/// The face of one card, placed by its centre: art, frame, race, stars, cost, attack and hit points.
///
/// An element whose image does not exist is left out.
class Card : public Node {
public:
    /// What a picture is drawn from.
    struct Values {
        std::string icon;
        int color = 0;
        int attackType = 0;
        int type = 0;
        int raceId = 0;
        int quality = 0;
        int hp = 0;
        int hpMax = 0;
        int attack = 0;
        int cost = 0;
    };

    /// Full size.
    static Card* createCard(const Dictionary& record);
    static Card* createCard(const MBattleCard* card);
    /// About half of that.
    static Card* createMidCard(const Dictionary& record);
    static Card* createMidCard(const MBattleCard* card);
    /// The size of a card in the hand.
    static Card* createBattleCard(const Dictionary& record);
    static Card* createBattleCard(const MBattleCard* card);
    /// Only the background and the art at full size, to be blown apart.
    static Card* explosion(const MBattleCard* card);

    /// The frame of a skill's picture, which tells the skill's type and the colour of its card.
    static std::string skillFrameImage(const Dictionary& skill, int cardColor);

    /// These store the values and build nothing.
    static Card* create(Values values);
    static Card* create(const Dictionary& record);
    static Card* create(const MBattleCard* card);
    explicit Card(Values values);
    ~Card() override;

    /// Rebuilds the picture as a card on the battlefield, which shows attack and hit points only.
    void shelling();

    int getHP() const { return values_.hp; }
    int getHPMax() const { return values_.hpMax; }
    int getAtk() const { return values_.attack; }
    int getCost() const { return values_.cost; }

    /// A layout without that number only stores the value.
    void setHP(int hp);
    void setAtk(int attack);
    void setCost(int cost);

    /// The hit points are green from the next `setHP` on.
    void setHPMax(int maximum);
    void setHPTextureAtlas();
    /// Shows a changed attack in blue, and a changed cost in green.
    void setAttackTextureAtlas(int attack);
    void setCostTextureAtlas(int cost);

    /// Swaps the art, unless the picture is a small one.
    void setCard(std::string_view image);
    void setBackground(std::string_view image);

private:
    Card* setup();
    Card* setupMid();
    Card* setupBattle();
    void setupAttack();
    void initExplosion();

    void setupBg(float scale = 1);
    void setupCardSheet();
    void setupCardSheetMask();
    void setupTrim(float scale);
    void setupCardFrame(float scale);
    void setupIcon(float scale);
    void setupStar(float scale);

    std::string frameImage(std::string_view name) const;
    std::string artImage() const;
    std::string attackBadgeImage() const;
    AtlasLabel* addNumber(Node* parent, std::string_view text, std::string_view sheet, Point fraction) const;
    /// The scale of a number of two figures; one of three is narrowed to stay inside its badge.
    float numberScale() const { return small_ ? 0.5f : 1.0f; }

    Values values_;
    bool small_ = false;
    std::string_view attackSheet_;
    std::string_view hpSheet_;
    WeakRef<Sprite> background_;
    WeakRef<Sprite> art_;
    WeakRef<AtlasLabel> costNumber_;
    WeakRef<AtlasLabel> attackNumber_;
    WeakRef<AtlasLabel> hpNumber_;
    float hpScale_ = 1;
};

}  // namespace tarnox
