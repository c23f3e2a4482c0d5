#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Layer.h"
#include "widget/CUItemDelegate.h"

namespace tarnox {

/// The help page: the official site in the host's web view, and the forms for a suggestion or a problem report.
class HelpInfoLayer : public Layer, public CUItemDelegate {
public:
    enum RowTag { OFFICIAL_PAGE = 1, SUGGESTION = 2, PROBLEM_REPORT = 3 };

    static Scene* scene();
    static HelpInfoLayer* create();
    bool init();

    void itemDidSelected(CUItem* row) override;
    void closeWebAction();
    void onBack();

protected:
    /// The web view lies over the whole game, so it must not outlast the page underneath it.
    void onExit() override;

private:
    void addRows();
    void openOfficialPage();

    /// Present while the official page is open.
    ControlButton* closeButton_ = nullptr;
    std::string officialPage_;
};

}  // namespace tarnox
