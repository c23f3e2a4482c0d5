#pragma once

#include <set>

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TextField.h"

namespace tarnox {

class CusorTextFiledTTF;
class RowList;

/// The list of guilds, with a search. A player without a guild creates one or applies to one here; a member only
/// looks at the others.
class GuildLayer : public Layer, public TextFieldDelegate {
public:
    /// `data` is that of guild/index without a guild, or of guild/guilds: `guild_list` and `max_member_num`.
    static Scene* scene(Dictionary data, bool applyMode);
    static GuildLayer* create(Dictionary data, bool applyMode);
    bool init(Dictionary data, bool applyMode);

    void onTextFieldDetachWithIME(TextField* field) override;

private:
    void addSearch(Node& panel);
    Node* makeCell(const Dictionary& guild);
    void reloadRows();

    void searchGuildBtnClicked();
    void applyBtnClicked(Node* button);
    void createGuildBtnClicked();
    void createConfirm(bool confirmed);

    void searchCompletedCallback(Dictionary reply);
    void applyCompletedCallback(int guildId);
    void createCompletedCallback(Dictionary reply);

    Dictionary listData_;
    bool applyMode_ = false;
    int memberLimit_ = 0;
    std::set<int> appliedGuilds_;
    std::optional<std::string> newGuildName_;
    CusorTextFiledTTF* searchField_ = nullptr;
    WeakRef<CusorTextFiledTTF> nameField_;
    RowList* list_ = nullptr;
};

}  // namespace tarnox
