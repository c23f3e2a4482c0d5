#pragma once

#include "engine/Forward.h"
#include "engine/base/Object.h"
#include "engine/platform/JavaHost.h"
#include "host/Sdk.h"

namespace host {

/// Stands in for the app's Java activity: it is the game's `JavaHost` for as long as it lives.
/// It plays no video, and shows a web view as a panel that names the address.
class Activity : public engine::JavaHost {
public:
    explicit Activity(std::string deviceId);
    ~Activity() override;

    std::optional<std::string> callStatic(const engine::JavaMethod& method,
                                          const engine::JavaArguments& arguments) override;
    std::optional<std::string> callOnInstance(const engine::JavaMethod& instanceGetter,
                                              const engine::JavaMethod& method,
                                              const engine::JavaArguments& arguments) override;

    /// The address in the web view; empty while that is closed.
    const std::string& webAddress() const { return webAddress_; }

    Sdk sdk;

    /// The numbers of the videos that were asked for, and whether each is reported as ended at once.
    std::vector<int> videos;
    bool endsVideos = true;

private:
    void playVideo(int video);
    void openWeb(const engine::JavaArguments& arguments);
    void closeWeb();

    std::string deviceId_;
    std::string webAddress_;
};

}  // namespace host
