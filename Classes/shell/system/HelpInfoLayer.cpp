/*
 * Shows three help rows and acts on the tapped one: two push the message form with their own kind,
 * and the third opens the official page in a web view over this layer. The web view is not part of
 * the scene, so each way out has to close it explicitly. closeButton_ doubles as the record that a
 * page is open, and the opening, closing and leaving code all go by it.
 */
#include "shell/system/HelpInfoLayer.h"

#include "Helper/CUAdapter.h"
#include "Helper/Reinitiate.h"
#include "shell/system/FeedBackLayer.h"
#include "widget/CUItem.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -1;
constexpr double ROW_PITCH = 0.9;
constexpr int CLOSE_Z = 1000;
constexpr int CLOSE_TAG = 1;

// The title and subtitle are keys for tr, and the tag decides what a tap does.
struct Row {
    HelpInfoLayer::RowTag tag;
    std::string_view icon;
    std::string_view title;
    std::string_view subtitle;
    /// In row heights above the middle row.
    double offset;
};

// The offset and not the order here sets a row's place. For rows 100 high they are 90, 0 and -90,
// so the official page is on top and neighbours overlap by 10.
constexpr Row ROWS[] = {
    {HelpInfoLayer::SUGGESTION, "Res/help/help_icon_tell_idea.png", "System_suggestion_title",
     "System_suggestion_content", 0},
    {HelpInfoLayer::OFFICIAL_PAGE, "Res/help/help_icon_offical_web.png", "System_home_page_title",
     "System_home_page_subtitle", ROW_PITCH},
    {HelpInfoLayer::PROBLEM_REPORT, "Res/help/help_icon_bug_report.png", "System_bug_title", "System_bug_content",
     -ROW_PITCH},
};

}  // namespace

Scene* HelpInfoLayer::scene() {
    return Scene::create(create());
}

HelpInfoLayer* HelpInfoLayer::create() {
    return make<HelpInfoLayer>();
}

bool HelpInfoLayer::init() {
    addSubPageFrame(*this, "Res/title/title_help.png");
    CUTools::backButton(this, {this, &HelpInfoLayer::onBack}, BACK_PRIORITY);
    addRows();
    officialPage_ = tr("System_home_page_content");
    // The official page would hide the popup that says the server cannot be reached.
    Notifications::observe(Reinitiate::UNREACHABLE, {this, [this] {
                                                         // The notice can also come with no page open, and
                                                         // then there is nothing to close.
                                                         if (closeButton_) closeWebAction();
                                                     }});
    return true;
}

void HelpInfoLayer::addRows() {
    for (const Row& entry : ROWS) {
        CUItem* row = CUItem::createHelpItem(entry.icon, tr(entry.title), tr(entry.subtitle));
        place(*this, row, {.at = onScreen(0.5, 0.55) + Point(0, entry.offset * row->height()), .tag = entry.tag});
        row->setDelegate(this);
    }
}

// ---- Handlers ----

void HelpInfoLayer::itemDidSelected(CUItem* row) {
    switch (row->getTag()) {
        case OFFICIAL_PAGE: openOfficialPage(); break;
        case SUGGESTION:
            // Pushed rather than replaced, so the form's back button, which pops, returns to this
            // list.
            Director::shared().pushScene(FeedBackLayer::scene(tr("System_suggestion_title"), tr("System_description"),
                                                              FeedBackLayer::SUGGESTION));
            break;
        case PROBLEM_REPORT:
            Director::shared().pushScene(
                FeedBackLayer::scene(tr("System_bug_title"), tr("System_description"), FeedBackLayer::PROBLEM_REPORT));
            break;
        default: break;
    }
}

void HelpInfoLayer::openOfficialPage() {
    // A second view over the first would leave one of them without a close button.
    if (closeButton_) return;
    const Size visible = visibleSize();
    // The page takes the full height and the middle 80% of the width: on a screen 1000 wide it
    // spans 100 to 900. The strip left on the right has the close button in its upper corner.
    CUAdapter::openWeb(officialPage_, static_cast<int>(0.8 * visible.width), static_cast<int>(visible.height),
                       static_cast<int>(0.1 * visible.width), 0);
    closeButton_ = addImageButton(*this, "Res/activity/activation_close_btn.png",
                                  {this, &HelpInfoLayer::closeWebAction}, ControlButton::DEFAULT_PRIORITY,
                                  {.at = onScreen(1, 1), .anchor = anchors::TOP_RIGHT, .z = CLOSE_Z, .tag = CLOSE_TAG});
}

// Called by the close button, by the unreachable notice and by onExit.
void HelpInfoLayer::closeWebAction() {
    CUAdapter::closeWeb();
    if (closeButton_) closeButton_->removeFromParent();
    // Without this reset openOfficialPage would take the page for open and refuse to show it
    // again, and later calls would use a removed button.
    closeButton_ = nullptr;
}

void HelpInfoLayer::onBack() {
    // Closes the page before the scene goes. closeButton_ keeps its value here, and onExit clears
    // it.
    CUAdapter::closeWeb();
    Director::shared().popScene();
}

void HelpInfoLayer::onExit() {
    // Covers the exits that do not pass through onBack, so the page does not stay on top of the
    // next scene.
    if (closeButton_) closeWebAction();
    Layer::onExit();
}

}  // namespace tarnox
