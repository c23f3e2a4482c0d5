#include "server/Feature.h"

namespace practice {
namespace {

template <class Handler>
void addOnce(std::map<std::string, Handler>& handlers, const std::string& name, Handler handler) {
    if (!handlers.emplace(name, std::move(handler)).second) throw std::logic_error("two features answer " + name);
}

}  // namespace

Feature::Table& Feature::table() {
    static Table table;
    return table;
}

Feature& Feature::command(const std::string& name, Answer answer) {
    addOnce(table().commands, name, std::move(answer));
    return *this;
}

Feature& Feature::after(const std::string& command, EditReply edit) {
    table().afterCommand.emplace(command, std::move(edit));
    return *this;
}

Feature& Feature::userInfo(Answer keys) {
    table().userInfo.push_back(std::move(keys));
    return *this;
}

Feature& Feature::newPlayer(Step prepare) {
    table().newPlayer.push_back(std::move(prepare));
    return *this;
}

Feature& Feature::veteran(Step prepare) {
    table().veteran.push_back(std::move(prepare));
    return *this;
}

Feature& Feature::newDay(Step reset) {
    table().newDay.push_back(std::move(reset));
    return *this;
}

Feature& Feature::battleEnded(BattleType type, BattleEnded settle) {
    table().battleEnded.emplace(type, std::move(settle));
    return *this;
}

Feature& Feature::mapData(Answer data) {
    table().mapData = std::move(data);
    return *this;
}

Feature& Feature::page(const std::string& path, MakePage make) {
    addOnce(table().pages, path, std::move(make));
    return *this;
}

Feature& Feature::service(const std::string& name, StartService start) {
    addOnce(table().services, name, std::move(start));
    return *this;
}

}  // namespace practice
