#pragma once

#include "server/world/World.h"

namespace practice {

/// Who wrote it: the sender line of a mail or report.
enum class MailKind { System = 0, Friend = 1, Battle = 2 };

/// One mail or battle report, as kept in its reader's mailbox.
struct Mail {
    /// What the mail box's text field holds; other letters typed in the same field keep to it too.
    static constexpr std::size_t TEXT_MAX_BYTES = 900;

    int id = 0;
    MailKind kind = MailKind::System;
    int icon = 1;
    std::string title;
    std::string content;
    std::string from;
    int fromUid = 0;
    Time sent = 0;
    /// 0 unread, 1 read.
    int status = 0;
    /// Reports: a revenge is still possible, on this artifact piece.
    bool revenge = false;
    int cardId = 0;
    int cardSort = 0;

    void fields(Archive& archive);
};

struct Mailbox {
    static constexpr const char* KEY = "mail";
    void fields(Archive& archive) { archive("mails", mails)("reports", reports)("last_id", lastId); }

    /// Oldest first.
    std::vector<Mail> mails;
    std::vector<Mail> reports;
    int lastId = 0;
};

/// Puts a mail or, for `MailKind::Battle`, a report into the player's box; the box gives it its id.
Mail& deliver(Player& reader, Mail mail);

}  // namespace practice
