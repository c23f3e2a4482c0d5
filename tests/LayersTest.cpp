// Includes point one way: the hosts over the client, the client over the engine; inside the client, the shell over
// the features, the features over the battle, and all of them over the kit. A call that has to go the other way goes
// through Helper/Seams.h or the routes, so that no feature needs another's headers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path ROOT = TARNOX_SOURCE_DIR;

struct Include {
    std::string from;  ///< The including file, from the project's root.
    std::string target;
    bool angled = false;
    int line = 0;
};

/// Where an include points: a top folder of the project, a folder of the client (`Classes/widget`), or the client's
/// own root files (`Classes`).
std::string areaOf(const std::string& target) {
    static const std::regex CLIENT_FOLDER("^(Helper|widget|battle|shell|cards|adventure|social|shop)/.*");
    static const std::regex PROJECT_FOLDER("^(engine|host|jni|server|tools|tests|bench)/.*");
    if (target.starts_with("battle/rules/")) return "Classes/battle/rules";
    if (std::regex_match(target, CLIENT_FOLDER)) return "Classes/" + target.substr(0, target.find('/'));
    if (std::regex_match(target, PROJECT_FOLDER)) return target.substr(0, target.find('/'));
    if (target == "AppDelegate.h" || target == "Screens.h" || target == "HostEntry.h") return "Classes";
    return "";  // a neighbour in the same folder
}

std::vector<Include> projectIncludes() {
    static const std::regex INCLUDE(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"].*)");
    std::vector<Include> all;
    for (const char* top : {"Classes", "engine", "host", "jni", "server", "tools", "tests", "bench"}) {
        for (const auto& entry : fs::recursive_directory_iterator(ROOT / top)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".h" && extension != ".cpp") continue;
            std::ifstream file(entry.path());
            std::string text;
            std::smatch match;
            for (int line = 1; std::getline(file, text); ++line) {
                if (!std::regex_match(text, match, INCLUDE)) continue;
                all.push_back({fs::relative(entry.path(), ROOT).generic_string(), match[2], match[1] == "<", line});
            }
        }
    }
    return all;
}

struct Rule {
    const char* who;        ///< Files whose path matches this.
    const char* forbidden;  ///< May not include an area that matches this.
    const char* why;
};

// The peer features (cards, adventure, social, shop) may not include one another; the shell may include them all.
const Rule RULES[] = {
    {"^engine/", "^(Classes|host|jni|server|tools|tests|bench)", "the engine knows nothing of the game"},
    {"^server/", "^(Classes|engine|host|jni|tools|tests|bench)", "the practice server meets the client on the wire"},
    {"^Classes/", "^(host|jni|server|tools|tests|bench)$", "the client leans on the engine alone"},
    {"^jni/", "^host$", "the JNI side and the desktop host are two halves of one interface"},
    {"^host/", "^jni$", "the JNI side and the desktop host are two halves of one interface"},
    {"^Classes/.+/", "^Classes$", "only the hosts start the client, and only the client's root knows every screen"},
    {"^Classes/(Helper|widget)/", "^Classes/(battle|shell|cards|adventure|social|shop)$",
     "the kit serves every feature and calls upwards through Seams"},
    {"^Classes/battle/rules/", "^Classes/(widget|battle|shell|cards|adventure|social|shop)$",
     "the battle rules touch no node"},
    {"^Classes/battle/", "^Classes/(shell|cards|adventure|social|shop)$", "the battle lies under every feature"},
    {"^Classes/(cards|adventure|social|shop)/", "^Classes/shell$", "calls into the shell go through Seams"},
    {"^Classes/cards/", "^Classes/(adventure|social|shop)$", "features reach one another through Seams or a route"},
    {"^Classes/adventure/", "^Classes/(cards|social|shop)$", "features reach one another through Seams or a route"},
    {"^Classes/social/", "^Classes/(cards|adventure|shop)$", "features reach one another through Seams or a route"},
    {"^Classes/shop/", "^Classes/(cards|adventure|social)$", "features reach one another through Seams or a route"},
};

TEST(Layers, IncludesPointDownwards) {
    struct Compiled {
        std::regex who, forbidden;
        const char* why;
    };
    std::vector<Compiled> rules;
    for (const Rule& rule : RULES) rules.push_back({std::regex(rule.who), std::regex(rule.forbidden), rule.why});

    const std::vector<Include> includes = projectIncludes();
    ASSERT_GT(includes.size(), 1000u) << "the sources were not found under " << ROOT;
    for (const Include& include : includes) {
        if (include.angled) continue;
        // The practice server takes numbers from hostile clients too, and makes its sums with the engine's saturating
        // helpers: a header of pure arithmetic, which holds nothing of the engine or the client.
        if (include.from.starts_with("server/") && include.target == "engine/base/Numbers.h") continue;
        const std::string area = areaOf(include.target);
        if (area.empty()) continue;
        for (const Compiled& rule : rules) {
            if (std::regex_search(include.from, rule.who) && std::regex_search(area, rule.forbidden)) {
                ADD_FAILURE() << include.from << ":" << include.line << " includes " << include.target << ": "
                              << rule.why;
            }
        }
    }
}

TEST(Layers, TheClientUsesOnlyTheStandardLibrarySocketsAndTheEngine) {
    // Third-party headers stay inside the engine's sources, so that the client builds against the engine alone.
    static const std::regex ALLOWED(R"(^([a-z_]+|(sys|netinet|arpa)/[a-z_]+\.h|(netdb|unistd|fcntl|poll|errno)\.h)$)");
    for (const Include& include : projectIncludes()) {
        if (include.from.starts_with("Classes/") && include.angled) {
            EXPECT_TRUE(std::regex_match(include.target, ALLOWED))
                << include.from << ":" << include.line << " includes <" << include.target << ">";
        }
    }
}

}  // namespace
