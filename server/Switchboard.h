#pragma once

#include <condition_variable>
#include <deque>

#include "server/Failure.h"
#include "server/Game.h"
#include "server/HttpListener.h"

namespace practice {

/// Unwraps HTTP requests for the game, keeps a record of them, and applies the rules that tests have set.
class Switchboard {
public:
    static constexpr const char* ANY = "*";
    /// The record serves tests; a server that runs for days must not grow with it, however long the requests are.
    static constexpr std::size_t MOST_RECORDED = 10000;
    static constexpr std::size_t MOST_RECORDED_BYTES = 32 << 20;

    /// What happens to the requests of one command.
    struct Rule {
        std::optional<Record> data;
        std::optional<std::string> page;
        std::function<void(Record&)> edit;
        Failure failure;
        /// Negative for no end.
        int failuresLeft = 0;
        bool held = false;
    };

    explicit Switchboard(Game& game) : game_(game) {}

    HttpReply serve(const HttpRequest& http);

    void changeRule(const std::string& command, const std::function<void(Rule&)>& change);
    void overrideUserInfo(Record keys);
    /// While closed, nothing is held back, so that the listener can stop.
    void setOpen(bool open);

    std::vector<Request> requests(const std::string& command) const;
    bool waitFor(const std::string& command, size_t count) const;
    std::vector<std::string> unknownCommands() const;
    int heldReplies() const;
    void forgetRequests();

private:
    /// Oldest first. The oldest are forgotten once there are too many, or they take too much memory.
    template <class T>
    struct History {
        std::deque<T> items;
        std::deque<std::size_t> sizes;
        std::size_t bytes = 0;
    };

    template <class T>
    static void remember(History<T>& history, T item, std::size_t bytes);

    Rule takeRule(const std::string& command);
    HttpReply answerCommand(const Request& request, const Rule& rule);
    HttpReply answerPage(const Request& request, const Rule& rule);
    void recordAndHold(const Request& request);
    bool isHeld(const std::string& command) const;
    std::vector<Request> matching(const std::string& command) const;

    Game& game_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, Rule> rules_;
    Record userInfoOverrides_;
    History<Request> requests_;
    History<std::string> unknownCommands_;
    std::multiset<std::string> waiting_;
    bool open_ = true;
};

}  // namespace practice
