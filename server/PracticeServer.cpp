/*
 * Runs a local server around one game and gives tests a handle on it. Both HTTP listeners hand
 * their requests to the same switchboard, which applies the rules and asks the game for answers.
 * The ports really in use are written back into the game's options, where the address getters read
 * them and a later start finds them again. Hooks for replies are small edits of a switchboard
 * rule, while calls about time, players and the world go to the game.
 */
#include "server/PracticeServer.h"

#include "server/Feature.h"
#include "server/Switchboard.h"

namespace practice {

using Rule = Switchboard::Rule;

// Members are destroyed in reverse order, so the listeners, whose handlers refer to the
// switchboard, go before it, and the switchboard goes before the game that it refers to.
struct PracticeServer::Parts {
    explicit Parts(Options options) : game(std::move(options)) {}

    Game game;
    Switchboard switchboard{game};
    std::map<std::string, std::unique_ptr<Service>> services;
    std::unique_ptr<HttpListener> listener;
    std::unique_ptr<HttpListener> chatListener;
};

PracticeServer::PracticeServer(Options options) : parts_(std::make_unique<Parts>(std::move(options))) {
    start();
}

PracticeServer::~PracticeServer() {
    stop();
}

void PracticeServer::start() {
    // A second start without a stop in between changes nothing.
    if (parts_->listener) return;
    parts_->switchboard.setOpen(true);
    const auto serve = [&board = parts_->switchboard](const HttpRequest& http) { return board.serve(http); };
    // A copy from before the ports are published. After a stop the options hold the numbers that
    // were in use, even where 0 was asked for at first, so a restart keeps the addresses.
    Options ports = parts_->game.options();
    parts_->listener = std::make_unique<HttpListener>(ports.port, serve);
    // Published at once: a request may already be asking for the server's own address.
    parts_->game.changeOptions([&](Options& options) { options.port = parts_->listener->port(); });

    parts_->chatListener = std::make_unique<HttpListener>(ports.chatPort, serve);
    for (const auto& [name, startService] : Feature::all().services) {
        // A service with no configured port gets 0 here, because the map's operator[] creates the
        // missing entry.
        parts_->services[name] = startService(ports.servicePorts[name], parts_->game);
    }
    parts_->game.changeOptions([&](Options& options) {
        options.chatPort = parts_->chatListener->port();
        for (const auto& [name, service] : parts_->services) options.servicePorts[name] = service->port();
    });
}

void PracticeServer::stop() {
    // Closing the switchboard comes first, as it lets held replies go; their threads would
    // otherwise still be waiting when the listeners are destroyed.
    parts_->switchboard.setOpen(false);
    parts_->listener.reset();
    parts_->chatListener.reset();
    parts_->services.clear();
}

int PracticeServer::port() const {
    return parts_->game.options().port;
}

std::string PracticeServer::gameUrl() const {
    return parts_->game.options().gameUrl();
}

std::string PracticeServer::chatUrl() const {
    return parts_->game.options().chatUrl();
}

std::string PracticeServer::staticUrl() const {
    return parts_->game.options().staticUrl();
}

int PracticeServer::servicePort(const std::string& name) const {
    // A name that no service has gives 0.
    return parts_->game.options().servicePorts[name];
}

Player& PracticeServer::player() {
    return parts_->game.firstPlayer();
}

Player& PracticeServer::player(const std::string& device) {
    return parts_->game.playerOf(device);
}

World& PracticeServer::world() {
    World* shared = nullptr;
    withWorld([&](World& world) { shared = &world; });
    return *shared;
}

void PracticeServer::withWorld(const std::function<void(World&)>& use) {
    parts_->game.withWorld(use);
}

void PracticeServer::setVeteran(bool veteran) {
    parts_->game.changeOptions([&](Options& options) { options.veteran = veteran; });
}

void PracticeServer::setUpdateFolder(const std::string& folder) {
    parts_->game.changeOptions([&](Options& options) { options.updateFolder = folder; });
}

void PracticeServer::setTime(Time time) {
    parts_->game.setTime(time);
}

void PracticeServer::advanceTime(Time seconds) {
    setTime(parts_->game.now() + seconds);
}

Record PracticeServer::send(const std::string& command, Record params) {
    const Request request(command, std::move(params), "/");
    return parts_->game.answer(request, request.has("code") ? nullptr : &player());
}

Request PracticeServer::lastRequest(const std::string& command) const {
    std::vector<Request> found = requests(command);
    return found.empty() ? Request() : std::move(found.back());
}

std::vector<Request> PracticeServer::requests(const std::string& command) const {
    return parts_->switchboard.requests(command);
}

bool PracticeServer::waitFor(const std::string& command, size_t count) const {
    return parts_->switchboard.waitFor(command, count);
}

std::vector<std::string> PracticeServer::unknownCommands() const {
    return parts_->switchboard.unknownCommands();
}

void PracticeServer::forgetRequests() {
    parts_->switchboard.forgetRequests();
}

void PracticeServer::replaceReply(const std::string& command, Record data) {
    // Sets one field only, so a hold or failure already set for the command stays in force.
    parts_->switchboard.changeRule(command, [&](Rule& rule) { rule.data = std::move(data); });
}

void PracticeServer::editReply(const std::string& command, std::function<void(Record&)> edit) {
    parts_->switchboard.changeRule(command, [&](Rule& rule) { rule.edit = std::move(edit); });
}

void PracticeServer::overrideUserInfo(Record keys) {
    parts_->switchboard.overrideUserInfo(std::move(keys));
}

void PracticeServer::servePage(const std::string& path, std::string body) {
    parts_->switchboard.changeRule(path, [&](Rule& rule) { rule.page = std::move(body); });
}

void PracticeServer::fail(const std::string& command, Failure failure, int times) {
    parts_->switchboard.changeRule(command, [&](Rule& rule) {
        rule.failure = std::move(failure);
        // takeRule counts positive numbers down; ALWAYS is negative and so does not run out.
        rule.failuresLeft = times;
    });
}

void PracticeServer::hold(const std::string& command) {
    parts_->switchboard.changeRule(command, [](Rule& rule) { rule.held = true; });
}

void PracticeServer::release(const std::string& command) {
    // Must name what hold named: with "*" held, releasing a command that has no other rule leaves
    // it without one, and "*" goes on holding it.
    parts_->switchboard.changeRule(command, [](Rule& rule) { rule.held = false; });
}

int PracticeServer::heldReplies() const {
    return parts_->switchboard.heldReplies();
}

void PracticeServer::restore(const std::string& command) {
    // An empty rule is dropped by changeRule, after which a rule for "*" applies to the command
    // again.
    parts_->switchboard.changeRule(command, [](Rule& rule) { rule = {}; });
}

}  // namespace practice
