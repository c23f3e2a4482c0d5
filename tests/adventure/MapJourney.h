#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "Helper/NativeCache.h"
#include "Helper/Routes.h"
#include "Helper/Seams.h"
#include "adventure/map/MapScene.h"
#include "server/world/Story.h"
#include "tests/support/Battles.h"
#include "tests/support/Journey.h"

namespace tarnox {

/// A journey on the story map. The veteran has three stars on each road stage of map 1, two on map 2 and one on map 3.
class MapJourney : public Journey {
protected:
    practice::StoryProgress& story() { return server.player().state<practice::StoryProgress>(); }

    /// Leaves the player with one star on each stage of the road before this one.
    void standBefore(int stageId) {
        story().stars.clear();
        for (const practice::StoryMap& each : practice::storyMaps()) {
            for (int index = 0; index <= practice::StoryMap::BOSS; ++index) {
                if (each.stages[index].id < stageId) story().stars[each.stages[index].id] = 1;
            }
        }
        server.player().progress.selectedMap = server.player().progress.showChapter = practice::mapOfStage(stageId).id;
    }

    Player& openMap() {
        player.signIn();
        Seams::hooks().hubExists = [] { return true; };
        player.open(TARGET_MAP);
        return afterFade();
    }
    Player& afterFade() {
        return player.waitUntil([] { return !map().getChildByTag(MapScene::FADE); });
    }
    static MapScene& map() { return *MapScene::getInstance(); }

    /// The status reports that the server has heard so far, in order, each as "key=value"; once the game is quiet.
    std::vector<std::string> statusReports() {
        player.settle();
        std::vector<std::string> reports;
        for (const practice::Request& request : server.requests("user/update_user_status")) {
            for (const std::string& key : request.params().getMemberNames()) {
                if (key != "code" && key != "uid") reports.push_back(key + "=" + request.text(key));
            }
        }
        return reports;
    }
    /// Those heard since the last call.
    std::vector<std::string> newStatusReports() {
        std::vector<std::string> all = statusReports();
        std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(heard_, all.size())),
                                       all.end());
        heard_ = all.size();
        return fresh;
    }

    const Look back = image("Res/btn/main_btn_back.png");
    const Look popupOk = image("Res/pop/pop_btn_ok.png");
    const Look popupSeen = image("Res/pop/pop_btn_isee.png");

private:
    std::size_t heard_ = 0;
};

}  // namespace tarnox
