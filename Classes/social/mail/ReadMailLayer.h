#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"
#include "engine/scene/Layer.h"

namespace tarnox {

class MailBattleLogLayer;

/// One mail or battle report, whole, with the button that deletes it.
class ReadMailLayer : public Layer {
public:
    /// `entry` is the reader's own copy of one entry of the mailbox `owner`.
    static Scene* scene(Dictionary entry, MailBattleLogLayer* owner);
    static ReadMailLayer* create(Dictionary entry, MailBattleLogLayer* owner);
    bool init(Dictionary entry, MailBattleLogLayer* owner);

    /// The line that names who wrote it, by the entry's kind.
    static std::string senderLine(const Dictionary& entry);

private:
    void addContent(const Sprite& panel);
    void deleteMail();
    void confirmDelete(bool confirmed);

    void onCompletedCallback();

    Dictionary entry_;
    WeakRef<MailBattleLogLayer> owner_;
};

}  // namespace tarnox
