#pragma once

#include <span>

#include "widget/CUCheckBox.h"

namespace tarnox {

enum POPUPTYPE {
    POPUP_NOTICE = 0,         ///< One button; any tap closes it.
    POPUP_CONFIRM = 1,        ///< Cancel and confirm.
    POPUP_TIPS = 2,           ///< No button; any tap closes it.
    POPUP_GOODS_TIPS = 3,     ///< As `POPUP_TIPS`, with a tip line.
    POPUP_NO_TIPS_CHECK = 5,  ///< As `POPUP_CONFIRM`, with a "do not show again" box.
    POPUP_CHAT_FRIEND = 6,
    POPUP_CHAT_GUILD = 7,
    POPUP_CHAT_SHOW = 8,
    POPUP_WITH_CLOSE = 9,  ///< Confirm, and a close button in the corner.
};

/// The modal dialog. Every `create` puts it on the running scene, where it swallows all touches until it has closed.
///
///     CUPopupLayer::create(tr("Widget_tips"), tr("Sure_to_sell"), {this, &Screen::saleAnswered});
///
/// It answers once: true for the confirm button, false for any other way out. Titles and texts are shown as given.
/// Content is placed by its anchor, so a plain node should come from `makeBox`.
class CUPopupLayer : public Node, public CUCheckBoxDelegate {
public:
    using Answer = Callback<bool>;
    using ChatAnswer = Callback<const std::string&>;

    static constexpr int PRIORITY = -16;
    /// For the popup's buttons, and for those that a caller puts into its content.
    static constexpr int BUTTON_PRIORITY = -17;
    /// The card filter's flags: stars 1 to 5, then colours 1 to 5.
    static constexpr std::size_t FILTER_COUNT = 10;

    /// The general form. Without a title icon there is no title row, and without a cost icon no cost.
    static CUPopupLayer* create(std::string_view titleIcon, std::string_view title, std::string_view costIcon, int cost,
                                Node* content, POPUPTYPE type, std::string_view tipText, Answer answer, bool dim);

    // ---- Notices: any tap closes them ----

    static CUPopupLayer* create(std::string_view text);
    static CUPopupLayer* create(std::string_view title, Node* content);
    /// It stays hidden for `delay` seconds.
    static CUPopupLayer* create(Answer answer, std::string_view text, float delay = 0);
    static CUPopupLayer* create(std::string_view buttonImage, Answer answer, std::string_view text);
    static CUPopupLayer* createTips(std::string_view title, Node* content);
    static CUPopupLayer* createGoods(std::string_view title, Node* content, Answer answer = {});
    static CUPopupLayer* createGoodsTips(std::string_view title, Node* content, std::string_view tipText,
                                         Answer answer = {});

    // ---- Questions ----

    static CUPopupLayer* create(std::string_view title, std::string_view text, Answer answer);
    static CUPopupLayer* create(std::string_view title, Node* content, Answer answer);
    static CUPopupLayer* create(std::string_view title, Node* content, Answer answer, std::string_view cancelImage,
                                std::string_view confirmImage);
    /// With a cost in diamonds.
    static CUPopupLayer* create(std::string_view title, int cost, std::string_view text, Answer answer);
    static CUPopupLayer* create(std::string_view title, int cost, Node* content, Answer answer);
    /// Announces a new feature: "I see" or "Go".
    static CUPopupLayer* create(Node* content, Answer answer);
    /// Offers the currency store: "I see" or "Go".
    static CUPopupLayer* createRecharge(Node* content, Answer answer);
    /// Asks whether to use an item, of which the player has `count`.
    static CUPopupLayer* createSolution(std::string_view itemIcon, int count, std::string_view text, Answer answer);
    /// Either button stores the state of the box as the setting `settingKey`, before the answer.
    static CUPopupLayer* createWithCheckBox(std::string_view text, std::string_view settingKey, Answer answer);
    /// Without a close image there is no close button.
    static CUPopupLayer* createWithClose(Answer answer, Node* content, std::string_view buttonImage,
                                         std::string_view closeImage = {});

    // ---- Questions in a window that stretches to its content ----

    static CUPopupLayer* create(Answer answer, std::string_view title, Node* content,
                                std::string_view cancelImage = "Res/pop/btn_cancel.png",
                                std::string_view confirmImage = "Res/pop/btn_ok.png");
    /// With the confirm button only.
    static CUPopupLayer* createDefine(Answer answer, std::string_view title, Node* content);

    // ---- Popups that bring their own content ----

    /// The card filter. It flips the flags between 0 and 1 as they are tapped, whatever the answer will be. They must
    /// live as long as the answer's target.
    static CUPopupLayer* createSiftCardOption(Answer answer, std::span<int, FILTER_COUNT> filterFlags);
    /// The battle settings, stored as they are tapped. False means "give up".
    static CUPopupLayer* createBattleOption(Answer answer, std::string_view victoryCondition);
    /// Answers `payload` for the confirm button and "return" for the other.
    static CUPopupLayer* createChatPop(std::string_view name, std::string_view payload, ChatAnswer answer,
                                       POPUPTYPE type);

    /// Answers and closes, as a button would.
    void onClick(bool answer);

    /// The cancel button, or the only one of a notice; null when there is none.
    ControlButton* getCanceButton() const { return cancelButton_; }

    int getPriority() const { return getTouchPriority(); }
    /// The buttons move along, so that they stay ahead of the popup.
    void setPriority(int priority);

    bool touchBegan(const Touch& touch) override;
    void checkBoxChange() override;

protected:
    void onEnter() override;

private:
    static constexpr int CANCEL_TAG = 0;
    static constexpr int CONFIRM_TAG = 1;
    static constexpr int NOTICE_BUTTON_PRIORITY = -129;
    /// A standard window's buttons: their own widths from its middle, and their own heights from its bottom.
    static constexpr float BUTTON_SPREAD = 1.2f;
    static constexpr float BUTTON_RISE = 0.9f;

    /// What tells one standard window from another.
    struct Form {
        POPUPTYPE type = POPUP_CONFIRM;
        std::string_view titleIcon{};
        std::string_view title{};
        std::string_view costIcon{};
        int cost = 0;
        std::string_view tipText{};
        std::string_view cancelImage = "Res/pop/pop_btn_cancel.png";
        std::string_view confirmImage = "Res/pop/pop_btn_ok.png";
        std::string_view closeImage{};
        bool dim = false;
    };

    static CUPopupLayer* open(POPUPTYPE type, Answer answer);
    static CUPopupLayer* open(const Form& form, Node* content, Answer answer);
    void build(const Form& form, Node* content);
    void setupWindow(std::string_view image);
    void setupTitle(const Form& form);
    void setupControls(const Form& form);
    Sprite* setupAdaptBackground(Size content);
    void setupButton(std::string_view cancelImage, std::string_view confirmImage, float spread, float rise);
    ControlButton* addButton(std::string_view image, int tag, int priority, float spread, float rise);
    void touchAction(Node* sender);
    void delayHandler();
    void close();
    void removeCallback();

    Node* makeFilterContent();
    void addFilterToggle(Node& content, int index, float y, std::string_view title, Color color);
    void siftCfgBtnCallBack(Node* sender);
    Node* makeBattleOptions(std::string_view victoryCondition);
    void checkBoxHandler(Node* sender, bool on);
    void initchat(std::string_view name);
    void chat_touchAction(Node* sender);

    Answer answer_;
    ChatAnswer chatAnswer_;
    std::string chatPayload_;
    POPUPTYPE type_ = POPUP_NOTICE;
    Node* window_ = nullptr;
    ControlButton* cancelButton_ = nullptr;
    std::vector<ControlButton*> buttons_;
    std::string settingKey_;
    std::span<int> filterFlags_;
    bool closing_ = false;
};

}  // namespace tarnox
