/*
 * Keeps each player's mailbox as two lists, mails and battle reports, which share one sequence of
 * ids. New entries come in through `deliver`, which gives the id and makes room. Pieces lost to
 * raiders wait in `SnatchLosses` until the mail list or the badges are asked for, and
 * `collectRaids` then turns them into reports. When a snatch battle that answers a report is won,
 * `markAvenged` takes the revenge off that report.
 */
#include "server/features/Mail.h"

#include <algorithm>
#include <ranges>

#include "server/Feature.h"
#include "server/features/Friends.h"
#include "server/features/Snatch.h"
#include "server/world/Ids.h"

namespace practice {

void Mail::fields(Archive& archive) {
    archive("id", id)("kind", kind)("icon", icon)("title", title)("content", content)("from", from)(
        "from_uid", fromUid)("sent", sent)("status", status)("revenge", revenge)("card_id", cardId)("card_sort",
                                                                                                    cardSort);
}

namespace {

// Holds for mails and for reports separately, and is also told to the client as `max`.
constexpr int BOX_MAX = 50;
// Counts bytes, so a title in letters that take several bytes each may hold fewer than 90 of them.
constexpr std::size_t TITLE_MAX_BYTES = 90;
constexpr int FRIEND_MAIL_ICON = 2;
constexpr int REPORT_ICON = 3;

// The order matters: `deleteMany` checks the range from first to last and takes everything up to
// `ALL_MAILS` to mean mails, the rest reports.
enum DeleteType { READ_MAILS = 1, ALL_MAILS = 2, READ_REPORTS = 3, ALL_REPORTS = 4 };

Mailbox& boxOf(Player& player) {
    return player.state<Mailbox>();
}

/// "MM-DD hh:mm": a row has room for no more beside the revenge button.
std::string shortTime(Time sent) {
    // Skips the year and its dash, then keeps the 11 characters up to the minutes.
    return clockText(sent).substr(5, 11);
}

Record entryOf(const Mail& mail) {
    Record entry{{"id", mail.id},
                 {"icon", mail.icon},
                 {"title", mail.title},
                 {"fname", mail.from},
                 {"create_time", shortTime(mail.sent)},
                 {"status", mail.status},
                 {"content", mail.content},
                 {"type", mail.kind}};
    // Only reports carry the raider and the piece, which a revenge needs.
    if (mail.kind == MailKind::Battle) {
        entry.add({{"is_battle", mail.revenge ? 1 : 0},
                   {"fuid", mail.fromUid},
                   {"card_id", mail.cardId},
                   {"card_sort", mail.cardSort}});
    }
    return entry;
}

int unread(const std::vector<Mail>& mails) {
    // Status 0 is unread; `markRead` sets 1.
    return static_cast<int>(std::ranges::count(mails, 0, &Mail::status));
}

/// Newest first.
Record kindOf(const std::vector<Mail>& mails) {
    Value info = list();
    // `deliver` appends, so the stored order is oldest first and is turned round here.
    for (const auto& mail : std::ranges::reverse_view(mails)) info.append(entryOf(mail));
    return {{"count", std::ssize(mails)}, {"max", BOX_MAX}, {"unread", unread(mails)}, {"info", info}};
}

/// Each piece that another player snatched comes in as a report, which the player may answer.
void collectRaids(Call& call) {
    // The exchange empties the stored losses while handing them over, so each becomes exactly one
    // report, however often the list and the badges are asked for.
    for (const SnatchLoss& loss : std::exchange(call.player.state<SnatchLosses>().losses, {})) {
        const Player& raider = call.world.player(loss.rival);
        deliver(call.player, {.kind = MailKind::Battle,
                              .icon = REPORT_ICON,
                              .title = "A piece was taken",
                              .content = raider.nickname + " took piece " + std::to_string(loss.piece) + " of " +
                                         cardTemplate(loss.cardId).name + " from you.",
                              .from = raider.nickname,
                              .fromUid = raider.uid,
                              .sent = loss.at,
                              .revenge = true,
                              .cardId = loss.cardId,
                              .cardSort = loss.piece});
    }
}

Record listMail(Call& call) {
    // Must come before the lists are read, or fresh raids would be missing from this reply.
    collectRaids(call);
    const Mailbox& box = boxOf(call.player);
    return {{"mail", kindOf(box.mails)}, {"report", kindOf(box.reports)}, {"user_info", call.userInfo()}};
}

// Searches both lists by id alone, which works because `deliver` never gives an id that either
// list still holds. The reference holds only until that list changes.
Mail& findMail(Call& call, int id) {
    Mailbox& box = boxOf(call.player);
    for (std::vector<Mail>* mails : {&box.mails, &box.reports}) {
        const auto found = std::ranges::find(*mails, id, &Mail::id);
        if (found != mails->end()) return *found;
    }
    refuse("That mail is gone.");
}

Record markRead(Call& call) {
    findMail(call, call.number("user_mail_id")).status = 1;
    return {};
}

Record deleteOne(Call& call) {
    const int id = call.number("user_mail_id");
    // Called for its refusal, so that deleting a mail that is already gone is reported and not
    // silently accepted.
    findMail(call, id);
    Mailbox& box = boxOf(call.player);
    std::erase_if(box.mails, [id](const Mail& mail) { return mail.id == id; });
    std::erase_if(box.reports, [id](const Mail& mail) { return mail.id == id; });
    return {};
}

Record deleteMany(Call& call) {
    const int type = call.number("delete_type");
    require(type >= READ_MAILS && type <= ALL_REPORTS, "There is no such way to delete.");
    Mailbox& box = boxOf(call.player);
    // Type 3, for example, picks the reports and, as `all` is false, removes only those with
    // status 1.
    std::vector<Mail>& mails = type <= ALL_MAILS ? box.mails : box.reports;
    const bool all = type == ALL_MAILS || type == ALL_REPORTS;
    std::erase_if(mails, [all](const Mail& mail) { return all || mail.status == 1; });
    return {};
}

Record chooseFriend(Call& call) {
    Value friends = list();
    for (const auto& [uid, chum] : call.player.state<Friendships>().friends) {
        friends.append(Record{{"friend_uid", uid}, {"friend_name", call.world.player(uid).nickname}});
    }
    return {{"friend_list", friends}};
}

Record sendToFriend(Call& call) {
    const int uid = call.number("friend_uid");
    // Checked before the uid is used to look up the reader, so only a friend's uid gets that far.
    require(call.player.state<Friendships>().friends.contains(uid), "Mail goes to friends only.");
    const std::string title = call.text("title");
    const std::string content = call.text("content");
    require(!title.empty() && !content.empty(), "A mail needs a title and a text.");
    require(title.size() <= TITLE_MAX_BYTES && content.size() <= Mail::TEXT_MAX_BYTES, "That mail is too long.");
    deliver(call.world.player(uid), {.kind = MailKind::Friend,
                                     .icon = FRIEND_MAIL_ICON,
                                     .title = title,
                                     .content = content,
                                     .from = call.player.nickname,
                                     .fromUid = call.player.uid,
                                     .sent = call.world.now});
    return {};
}

// Adds the unread counts to the user info. Collecting the raids first lets a new report show on
// the badge before the player opens the mail.
Record badges(Call& call) {
    collectRaids(call);
    const Mailbox& box = boxOf(call.player);
    return {{"mail_num", unread(box.mails)}, {"report_num", unread(box.reports)}};
}

void welcome(Call& call) {
    deliver(call.player, {.title = "Welcome to the realm",
                          .content = "Your friends can write to you here, and the reports of the battles that others "
                                     "fought against you come in beside the mail.",
                          .from = "The Council",
                          .sent = call.world.now});
}

/// A raid by a computer, which the veteran may answer.
void firstRaid(Call& call) {
    welcome(call);
    // The loss is dated an hour back and takes the same path as a real one, so it turns into a
    // report at the next collection. It needs at least five computers in the world, since the
    // fifth is the raider.
    call.player.state<SnatchLosses>().losses.push_back({.at = call.world.now - HOUR,
                                                        .rival = call.world.computers().at(4)->uid,
                                                        .cardId = artifactKinds().front().cid,
                                                        .piece = 1});
}

/// A won revenge closes its report's revenge.
void markAvenged(Call& call, BattleOutcome& outcome) {
    // The memo names the report being answered; 0 means the snatch was no revenge.
    const int report = outcome.memo["revenge"].asInt();
    if (!outcome.won || report == 0) return;
    // If the report has been deleted or pushed out meanwhile, nothing matches and nothing changes.
    for (Mail& mail : boxOf(call.player).reports) {
        if (mail.id == report) mail.revenge = false;
    }
}

const Feature FEATURE = Feature()
                            .command("mail/mail_list", listMail)
                            .command("mail/read_mail", markRead)
                            .command("mail/delete_mail", deleteOne)
                            .command("mail/delete_all_mail", deleteMany)
                            .command("mail/choose_friend", chooseFriend)
                            .command("mail/send_friend_mail", sendToFriend)
                            .userInfo(badges)
                            .battleEnded(BattleType::Snatch, markAvenged)
                            .veteran(firstRaid);

}  // namespace

Mail& deliver(Player& reader, Mail mail) {
    Mailbox& box = boxOf(reader);
    // Ids are checked against both lists because lookups and deletions go by id without knowing
    // the list.
    mail.id = nextId(box.lastId, [&](int taken) {
        return std::ranges::count(box.mails, taken, &Mail::id) > 0 ||
               std::ranges::count(box.reports, taken, &Mail::id) > 0;
    });
    std::vector<Mail>& mails = mail.kind == MailKind::Battle ? box.reports : box.mails;
    // A full list loses its oldest entry, read or not: the 51st mail pushes out the first and the
    // size stays at 50.
    if (std::ssize(mails) == BOX_MAX) mails.erase(mails.begin());
    // The reference points into the vector, so the next delivery to this list may invalidate it.
    return mails.emplace_back(std::move(mail));
}

}  // namespace practice
