/*
 * Answers HTTP requests from the rules or the game and keeps a bounded record of what came in.
 * serve unwraps the request, takes a copy of the rule that applies, makes the reply, records the
 * request, and may then wait before it hands the reply over. One mutex guards the rules, the
 * records and the waiting list; it is not held while the game runs. New requests, rule changes and
 * opening or closing wake one condition variable, on which both held replies and waitFor sleep.
 */
#include "server/Switchboard.h"

#include <algorithm>

#include "server/Feature.h"

namespace practice {
namespace {

constexpr std::string_view BODY_PREFIX = "encrypt=";
constexpr std::chrono::seconds PATIENCE(5);
/// What the record keeps besides the bytes of its texts, for each value and each member of an object.
constexpr std::size_t VALUE_BYTES = sizeof(Value);
constexpr std::size_t MEMBER_BYTES = 64;

/// About the memory that a value holds: a long array of small numbers takes far more than its text.
std::size_t footprint(const Value& value) {
    // Nested values add their own VALUE_BYTES: [1, 2, 3] counts four, one for the array and three
    // for its items.
    std::size_t bytes = VALUE_BYTES;
    if (value.isString()) {
        const char* begin = nullptr;
        const char* end = nullptr;
        if (value.getString(&begin, &end)) bytes += static_cast<std::size_t>(end - begin);
    } else if (value.isArray()) {
        for (const Value& item : value) bytes += footprint(item);
    } else if (value.isObject()) {
        for (auto member = value.begin(); member != value.end(); ++member) {
            const char* end = nullptr;
            const char* name = member.memberName(&end);
            bytes += MEMBER_BYTES + static_cast<std::size_t>(name ? end - name : 0) + footprint(*member);
        }
    }
    return bytes;
}

std::size_t footprint(const Request& request) {
    return sizeof(Request) + request.command().size() + request.path().size() + footprint(request.params());
}

HttpReply jsonReply(const Record& envelope) {
    return {{compactJson(envelope), "application/json"}};
}

std::optional<Request> unwrap(const HttpRequest& http) {
    // A page's command is its path and so begins with a slash, which is how matching tells pages
    // from commands.
    if (!http.isPost) return Request(http.path, http.query, http.path);
    if (!http.body.starts_with(BODY_PREFIX)) return std::nullopt;
    // Text that does not parse becomes an empty value, which the type test below rejects. A body
    // of encrypt={"c":"task","a":"task_list"} gives the command "task/task_list".
    const Record envelope = parseJson(std::string_view(http.body).substr(BODY_PREFIX.size())).value_or(Value());
    if (!envelope["c"].isString() || !envelope["a"].isString()) return std::nullopt;
    return Request(envelope["c"].asString() + "/" + envelope["a"].asString(), envelope["p"], http.path);
}

HttpReply failedReply(const Failure& failure) {
    switch (failure.kind) {
        case Failure::Kind::HttpStatus: return {{"Failed", "text/plain", failure.number}};
        case Failure::Kind::Garbage: return {{"<html>\xff not JSON"}};
        case Failure::Kind::Dropped: return {{}, HttpReply::Delivery::Dropped};
        case Failure::Kind::Cut: return {{R"({"code":200,"data":{}})"}, HttpReply::Delivery::Cut};
        // The number is in MiB: 3 becomes 3,145,728 bytes.
        case Failure::Kind::Flood:
            return {{{}, "application/octet-stream"},
                    failure.announced ? HttpReply::Delivery::AnnouncedFlood : HttpReply::Delivery::Flood,
                    static_cast<std::size_t>(failure.number) << 20};
        case Failure::Kind::Code: break;
    }
    // Such a refusal still travels with HTTP status 200; the failure shows only in `code`.
    Record envelope{{"code", failure.number}};
    if (!failure.message.empty()) envelope["msg"] = failure.message;
    return jsonReply(envelope);
}

}  // namespace

template <class T>
void Switchboard::remember(History<T>& history, T item, std::size_t bytes) {
    history.items.push_back(std::move(item));
    history.sizes.push_back(bytes);
    history.bytes += bytes;
    // The newest stays whatever its size, so that a test can look at the request it just made.
    while (history.items.size() > 1 && (history.items.size() > MOST_RECORDED || history.bytes > MOST_RECORDED_BYTES)) {
        history.bytes -= history.sizes.front();
        history.items.pop_front();
        history.sizes.pop_front();
    }
}

HttpReply Switchboard::serve(const HttpRequest& http) {
    const std::optional<Request> request = unwrap(http);
    if (!request) return failedReply(Failure::refusal("The server could not read the request."));

    const Rule rule = takeRule(request->command());
    // A failure takes the place of running the command, so the game is not asked at all.
    HttpReply reply = rule.failuresLeft != 0 ? failedReply(rule.failure)
                      : http.isPost          ? answerCommand(*request, rule)
                                             : answerPage(*request, rule);
    // Recorded after the answer is made, so a test that waitFor wakes sees the command's effects,
    // even while the reply is held.
    recordAndHold(*request);
    return reply;
}

Switchboard::Rule Switchboard::takeRule(const std::string& command) {
    const std::lock_guard lock(mutex_);
    auto found = rules_.find(command);
    if (found == rules_.end()) found = rules_.find(ANY);
    if (found == rules_.end()) return {};
    // Copied before the count goes down: with one failure left, this request gets 1 and fails, and
    // the next gets 0 and is answered.
    Rule rule = found->second;
    if (rule.failuresLeft > 0) --found->second.failuresLeft;
    return rule;
}

HttpReply Switchboard::answerCommand(const Request& request, const Rule& rule) {
    Record envelope = rule.data ? Record{{"code", 200}, {"data", *rule.data}} : game_.answer(request);
    std::unique_lock lock(mutex_);
    if (!rule.data && !Feature::all().commands.contains(request.command())) {
        remember(unknownCommands_, request.command(), sizeof(std::string) + request.command().size());
    }
    const Record overrides = userInfoOverrides_;
    // Released before rule.edit runs, because an edit that calls back into the switchboard would
    // deadlock on the mutex.
    lock.unlock();

    if (envelope.isMember("data")) {
        Record data = std::move(envelope["data"]);
        if (data.isMember("user_info") && !overrides.empty()) {
            data["user_info"] = Record(data["user_info"]).add(overrides);
        }
        // Runs after the overrides, so it sees them and has the final word.
        if (rule.edit) rule.edit(data);
        envelope["data"] = std::move(data);
    }
    return jsonReply(envelope);
}

HttpReply Switchboard::answerPage(const Request& request, const Rule& rule) {
    return {rule.page ? Page{*rule.page, "application/octet-stream"} : game_.page(request)};
}

void Switchboard::recordAndHold(const Request& request) {
    std::unique_lock lock(mutex_);
    remember(requests_, request, footprint(request));
    // A multiset, since several requests for one command can wait together; erasing by iterator
    // removes just this one.
    const auto place = waiting_.insert(request.command());
    changed_.notify_all();
    changed_.wait(lock, [&] { return !isHeld(request.command()); });
    waiting_.erase(place);
}

// Needs the mutex. A command's own rule hides the one for "*" entirely, so a command with just an
// edit is exempt from a general hold.
bool Switchboard::isHeld(const std::string& command) const {
    auto found = rules_.find(command);
    if (found == rules_.end()) found = rules_.find(ANY);
    return open_ && found != rules_.end() && found->second.held;
}

void Switchboard::changeRule(const std::string& command, const std::function<void(Rule&)>& change) {
    const std::lock_guard lock(mutex_);
    Rule& rule = rules_[command];
    // Runs under the mutex, so `change` must not call back into this class.
    change(rule);
    // A rule that says nothing is dropped so that it does not hide the one for "*". `failure` is
    // not tested, as it counts only while failures are left.
    if (!rule.data && !rule.page && !rule.edit && rule.failuresLeft == 0 && !rule.held) rules_.erase(command);
    changed_.notify_all();
}

void Switchboard::overrideUserInfo(Record keys) {
    const std::lock_guard lock(mutex_);
    userInfoOverrides_.add(std::move(keys));
}

void Switchboard::setOpen(bool open) {
    const std::lock_guard lock(mutex_);
    open_ = open;
    changed_.notify_all();
}

std::vector<Request> Switchboard::matching(const std::string& command) const {
    std::vector<Request> found;
    std::copy_if(requests_.items.begin(), requests_.items.end(), std::back_inserter(found),
                 [&](const Request& request) {
                     return command == ANY ? !request.command().starts_with('/') : request.command() == command;
                 });
    return found;
}

std::vector<Request> Switchboard::requests(const std::string& command) const {
    const std::lock_guard lock(mutex_);
    return matching(command);
}

bool Switchboard::waitFor(const std::string& command, size_t count) const {
    std::unique_lock lock(mutex_);
    // Requests recorded before the call count too; those dropped from the record no longer do.
    return changed_.wait_for(lock, PATIENCE, [&] { return matching(command).size() >= count; });
}

std::vector<std::string> Switchboard::unknownCommands() const {
    const std::lock_guard lock(mutex_);
    return {unknownCommands_.items.begin(), unknownCommands_.items.end()};
}

int Switchboard::heldReplies() const {
    const std::lock_guard lock(mutex_);
    // A released request stays in waiting_ until its thread wakes, so the rules decide here and
    // not the size.
    return static_cast<int>(
        std::count_if(waiting_.begin(), waiting_.end(), [this](const std::string& name) { return isHeld(name); }));
}

void Switchboard::forgetRequests() {
    const std::lock_guard lock(mutex_);
    requests_ = {};
    unknownCommands_ = {};
}

}  // namespace practice
