#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Node.h"

namespace tarnox {

class CUItemButton;
class RowList;

/// The relics: one entry for each, locked or showing how many pieces are missing. An entry opens its detail over the
/// list, and the entries stay off until the detail is closed.
class SnatchScene : public Node {
public:
    static constexpr int DETAIL_TAG = 90000;
    static constexpr int OPPONENTS_TAG = 90001;
    static constexpr int OVERLAY_Z = 512;

    /// `data` is that of artifact/artifact_list.
    static Scene* scene(Dictionary data);
    static SnatchScene* create(Dictionary data);
    bool init(Dictionary data);
    ~SnatchScene() override;

    /// Null once it is gone.
    static SnatchScene* getInstance();

    /// The index of the entry that was opened last.
    int getSelectItemTag() const { return selected_; }
    /// The record of that entry in the latest list.
    Dictionary getSelectedRecord() const;

    void setupItemBtn();
    void touchDownAction(Node* sender);
    void onBack();

    /// Fetches the list again and opens the detail of the same entry over it.
    void updateUI();
    void onFindPlayerBack() { updateUI(); }
    /// Fetches the list again and shows it.
    void updateUIEx();

    void allEnable(bool enabled);
    void saveEnableStatus();
    void loadEnableStatus();

protected:
    void onEnter() override;

private:
    void openDetail();
    void updateUICallBack(const Dictionary& reply);
    void updateUIExCallBack(const Dictionary& reply);

    Dictionary data_;
    std::vector<Ref<CUItemButton>> entries_;
    std::vector<bool> savedStates_;
    int selected_ = -1;
    Ref<RowList> list_;
};

}  // namespace tarnox
