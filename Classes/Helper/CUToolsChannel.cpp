// Apart from the texts, so that a program that only reads texts does not link the player's state and every screen.

#include "Helper/CUTools.h"
#include "Helper/NativeCache.h"
#include "Helper/ServerAddresses.h"

namespace tarnox {
namespace {

std::string_view channelWord(int platform) {
    switch (platform) {
        case PLATFORM_PP: return "qz_pp";
        case PLATFORM_91: return "qz_91";
        case PLATFORM_UC: return "qz_uc";
        case PLATFORM_TBT: return "qz_tbt";
        case PLATFORM_KY: return "qz_ky";
        case PLATFORM_BASE_CHANNEL: return "qz";
        default: return {};
    }
}

}  // namespace

std::string CUTools::GetChannelURL() {
    const std::string& base = ServerAddresses::current().game;
    const std::string_view word = channelWord(NativeCache::sharedNativeCache()->getPlatform());
    return word.empty() ? base : base + "/" + std::string(word);
}

}  // namespace tarnox
