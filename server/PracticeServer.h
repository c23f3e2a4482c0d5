#pragma once

#include <functional>
#include <memory>

#include "server/Failure.h"
#include "server/Options.h"
#include "server/Request.h"
#include "server/world/World.h"

namespace practice {

/// The game, chat and static services on loopback, served from threads of their own.
/// Past `servicePort` come the hooks for tests, in which `command` is "controller/action" or the path of a page.
class PracticeServer {
public:
    /// Stands for every command and page that has no rule of its own.
    static constexpr const char* ANY = "*";
    static constexpr int ALWAYS = -1;

    /// Starts serving. Throws `std::runtime_error`, with a line for the user, when the port or state file is unusable.
    explicit PracticeServer(Options options = {});
    ~PracticeServer();

    /// Closes the ports and every connection; the world stays.
    void stop();
    /// Serves again, on the same ports.
    void start();

    int port() const;
    /// The URLs do not end in a slash.
    std::string gameUrl() const;
    std::string chatUrl() const;
    std::string staticUrl() const;
    /// The port of a feature's own service, such as "match".
    int servicePort(const std::string& name) const;

    // State. A reference may be used whenever no request is on its way; `withWorld` at any time.

    /// The first human player. Asked for before the first request, it goes to the device that sends that request.
    Player& player();
    Player& player(const std::string& device);
    World& world();
    void withWorld(const std::function<void(World&)>& use);
    /// Whether players who are made from now on are veterans.
    void setVeteran(bool veteran);
    void setUpdateFolder(const std::string& folder);
    /// Stops the server's clock at a time, in seconds since 1970.
    void setTime(Time time);
    void advanceTime(Time seconds);

    /// Answers a command without HTTP, for `player()` unless `params` has a "code", and gives the whole reply.
    /// It is not recorded, and no rule applies to it.
    Record send(const std::string& command, Record params = {});

    // What arrived.

    /// The last command (not page), or the last of this name; an empty request when there was none.
    Request lastRequest(const std::string& command = ANY) const;
    /// All commands (not pages), or all of this name, oldest first.
    std::vector<Request> requests(const std::string& command = ANY) const;
    /// Waits up to five seconds until `count` such requests have arrived.
    bool waitFor(const std::string& command, size_t count = 1) const;
    /// The commands that arrived and that neither a feature nor a rule answered.
    std::vector<std::string> unknownCommands() const;
    void forgetRequests();

    // Rules for replies. They last until `restore`.

    /// Answers with this `data` in place of running the command, which need not exist.
    void replaceReply(const std::string& command, Record data);
    /// Runs the command and lets `edit` change the `data` of a success.
    void editReply(const std::string& command, std::function<void(Record& data)> edit);
    /// Puts these keys into every `user_info`.
    void overrideUserInfo(Record keys);
    void servePage(const std::string& path, std::string body);
    void fail(const std::string& command, Failure failure, int times = 1);
    /// Carries the command out, but keeps its replies back until `release`.
    void hold(const std::string& command);
    void release(const std::string& command);
    /// How many replies are being kept back now.
    int heldReplies() const;
    void restore(const std::string& command);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace practice
