// Every command that the client can send is answered by the practice server, and every text, image and sound that it
// can ask for is in the built pack. What the client can ask for is read from its own sources, so the check follows
// the code as it grows.

#include <gmock/gmock.h>
#include <json/reader.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "server/Feature.h"
#include "server/world/Cards.h"
#include "server/world/Items.h"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A source file with its comments gone and each string literal replaced by `"#N"`, N indexing `literals`, so that
/// patterns over the code never trip over what a text holds.
struct Source {
    std::string path;
    std::string code;
    std::vector<std::string> literals;
    /// The literals that a value is compared with: names that the code tells apart, not names that it asks for.
    std::set<std::size_t> compared;

    const std::string& literal(const std::string& index) const { return literals.at(std::stoul(index)); }
};

Source lex(const fs::path& path) {
    const std::string text = read(path);
    Source source{path.lexically_relative(CLIENT_SOURCES).string(), {}, {}};
    std::string& code = source.code;
    const auto keep = [&](std::string literal) {
        const std::size_t last = code.find_last_not_of(" \t\n");
        if (last != std::string::npos && last > 0 && code[last] == '=' &&
            (code[last - 1] == '=' || code[last - 1] == '!')) {
            source.compared.insert(source.literals.size());
        }
        code += "\"#" + std::to_string(source.literals.size()) + "\"";
        source.literals.push_back(std::move(literal));
    };
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        const bool raw = c == 'R' && at + 1 < text.size() && text[at + 1] == '"' &&
                         (at == 0 || (!std::isalnum(static_cast<unsigned char>(text[at - 1])) && text[at - 1] != '_'));
        if (raw) {
            const std::size_t open = text.find('(', at + 2);
            const std::string close = ")" + text.substr(at + 2, open - at - 2) + "\"";
            const std::size_t end = text.find(close, open);
            keep(text.substr(open + 1, end - open - 1));
            at = end + close.size();
        } else if (text.compare(at, 2, "//") == 0) {
            at = text.find('\n', at);
        } else if (text.compare(at, 2, "/*") == 0) {
            at = text.find("*/", at) + 2;
        } else if (c == '"') {
            std::string literal;
            for (++at; at < text.size() && text[at] != '"'; ++at) {
                if (text[at] == '\\') literal += text[at++];
                literal += text[at];
            }
            ++at;
            keep(std::move(literal));
        } else if (c == '\'' && (at == 0 || !std::isdigit(static_cast<unsigned char>(text[at - 1])))) {
            // A character, not the separator in 1'000.
            const std::size_t end = text.find('\'', at + (text[at + 1] == '\\' ? 3 : 2));
            code += text.substr(at, end + 1 - at);
            at = end + 1;
        } else {
            code += c;
            ++at;
        }
    }
    return source;
}

const std::vector<Source>& clientSources() {
    static const std::vector<Source> sources = [] {
        std::vector<Source> all;
        for (const auto& entry : fs::recursive_directory_iterator(CLIENT_SOURCES)) {
            const std::string extension = entry.path().extension().string();
            if (extension == ".cpp" || extension == ".h") all.push_back(lex(entry.path()));
        }
        return all;
    }();
    return sources;
}

/// Every match of `pattern` in the client's code, with its groups read as the literals they stand for.
template <class Each>
void forEachMatch(const std::regex& pattern, Each each) {
    for (const Source& source : clientSources()) {
        for (std::sregex_iterator match(source.code.begin(), source.code.end(), pattern), end; match != end; ++match) {
            each(source, *match);
        }
    }
}

/// A printf pattern as a regular expression that any filled-in value matches.
std::regex patternOf(const std::string& text) {
    static const std::regex conversion(R"re(%[-+ #0]*[0-9]*(\.[0-9]+)?[a-zA-Z])re");
    std::string expression;
    std::size_t at = 0;
    for (std::sregex_iterator found(text.begin(), text.end(), conversion), end; found != end; ++found) {
        for (const char c : text.substr(at, found->position() - at)) {
            if (std::string_view(R"re(\^$.|?*+()[]{})re").find(c) != std::string_view::npos) expression += '\\';
            expression += c;
        }
        expression += ".+";
        at = found->position() + found->length();
    }
    for (const char c : text.substr(at)) {
        if (std::string_view(R"re(\^$.|?*+()[]{})re").find(c) != std::string_view::npos) expression += '\\';
        expression += c;
    }
    return std::regex(expression);
}

bool isPattern(const std::string& text) {
    return text.find('%') != std::string::npos;
}

template <class Names>
bool anyMatches(const Names& names, const std::string& pattern) {
    const std::regex expression = patternOf(pattern);
    return std::ranges::any_of(names, [&](const std::string& name) { return std::regex_match(name, expression); });
}

/// The arguments of the call whose parenthesis opens just before `from`.
std::vector<std::string> argumentsOf(const std::string& code, std::size_t from) {
    std::vector<std::string> arguments(1);
    int depth = 0;
    for (std::size_t at = from; at < code.size(); ++at) {
        const char c = code[at];
        if (c == '(' || c == '[' || c == '{') ++depth;
        if ((c == ')' || c == ']' || c == '}') && depth-- == 0) break;
        if (c == ',' && depth == 0) {
            arguments.emplace_back();
            continue;
        }
        arguments.back() += c;
    }
    return arguments;
}

/// The literals outside any parentheses: a key, or each branch of a choice between keys.
std::vector<std::string> outerLiterals(const Source& source, const std::string& argument) {
    std::vector<std::string> found;
    int depth = 0;
    static const std::regex literal(R"re("#(\d+)")re");
    std::size_t last = 0;
    for (std::sregex_iterator m(argument.begin(), argument.end(), literal), end; m != end; ++m) {
        for (; last < static_cast<std::size_t>(m->position()); ++last) {
            if (argument[last] == '(') ++depth;
            if (argument[last] == ')') --depth;
        }
        if (depth == 0) found.push_back(source.literal((*m)[1]));
    }
    return found;
}

// ---- Commands ----

/// Screens that send a command through a helper of their own: the helper's file, and how its callers, in the same
/// folder, name the command. A new helper fails the test until it is described here.
struct Sender {
    std::string file;
    /// The helper, or a variable followed by " =" whose values are the actions.
    std::string function;
    /// The argument that names the action, or the controller when `controller` is empty and the action follows it.
    std::size_t argument;
    std::string controller;
};

const std::vector<Sender>& senders() {
    static const std::vector<Sender> all = {
        {"social/chat/ChatHelper.cpp", "post", 0, "chat"},
        {"adventure/maze/MazeScene.cpp", "battle", 0, ""},
        {"shell/system/SystemScene.cpp", "request", 1, ""},
        {"adventure/snatch/SnatchLayer.cpp", "artifactRequest", 0, "artifact"},
        {"cards/CardDetailButtons.cpp", "askToPart", 2, "card"},
        {"cards/choice/SelectCardLayer.cpp", "action =", 0, "card"},
        {"battle/arena/MatchLayer.cpp", "arenaRequest", 0, "arena"},
    };
    return all;
}

/// The commands that the callers of a helper send.
std::vector<std::string> commandsThrough(const Sender& sender, const Source& source) {
    const bool assigned = sender.function.ends_with(" =");
    const std::regex call(assigned ? "\\b" + sender.function.substr(0, sender.function.size() - 2) + "\\s*=(?!=)"
                                   : "\\b" + sender.function + "\\(");
    std::vector<std::string> commands;
    for (std::sregex_iterator m(source.code.begin(), source.code.end(), call), end; m != end; ++m) {
        const std::size_t from = m->position() + m->length();
        const std::vector<std::string> arguments =
            assigned ? std::vector{source.code.substr(from, source.code.find(';', from) - from)}
                     : argumentsOf(source.code, from);
        const std::size_t actionAt = sender.argument + (sender.controller.empty() ? 1 : 0);
        if (arguments.size() <= actionAt) continue;
        const std::vector<std::string> controllers = sender.controller.empty()
                                                         ? outerLiterals(source, arguments[sender.argument])
                                                         : std::vector{sender.controller};
        for (const std::string& controller : controllers) {
            for (const std::string& action : outerLiterals(source, arguments[actionAt])) {
                commands.push_back(std::string(controller).append("/").append(action));
            }
        }
    }
    return commands;
}

std::map<std::string, std::string> commandsOfTheClient() {
    std::map<std::string, std::string> commands;  // command -> a file that sends it
    forEachMatch(std::regex(R"re(\bapiRequest\()re"), [&](const Source& source, const auto& m) {
        const std::vector<std::string> arguments = argumentsOf(source.code, m.position() + m.length());
        if (source.path.starts_with("Helper/ApiRequest.") || arguments.size() < 2) return;
        const std::vector<std::string> controllers = outerLiterals(source, arguments[0]);
        const std::vector<std::string> actions = outerLiterals(source, arguments[1]);
        // A command whose name is not written out where it is sent must come through a helper that this test knows.
        if (controllers.empty() || actions.empty()) {
            EXPECT_TRUE(
                std::ranges::any_of(senders(), [&](const Sender& sender) { return sender.file == source.path; }))
                << source.path << " builds a command from a variable: describe its callers in senders()";
            return;
        }
        for (const std::string& controller : controllers) {
            for (const std::string& action : actions)
                commands.emplace(std::string(controller).append("/").append(action), source.path);
        }
    });
    for (const Sender& sender : senders()) {
        const std::string folder = fs::path(sender.file).parent_path().string() + "/";
        std::size_t found = 0;
        for (const Source& source : clientSources()) {
            if (!source.path.starts_with(folder)) continue;
            for (const std::string& command : commandsThrough(sender, source)) {
                commands.emplace(command, source.path);
                ++found;
            }
        }
        EXPECT_GT(found, 0u) << "nothing sends a command through the helper of " << sender.file << " any more";
    }
    return commands;
}

TEST(Completeness, EveryCommandThatTheClientSendsIsAnsweredByThePracticeServer) {
    const std::map<std::string, std::string> commands = commandsOfTheClient();
    EXPECT_GT(commands.size(), 100u) << "the scan found the client's commands";
    const auto& answered = practice::Feature::all().commands;
    for (const auto& [command, file] : commands) {
        EXPECT_TRUE(answered.contains(command)) << file << " sends " << command << ", which the practice server lacks";
    }
}

// ---- Texts ----

std::set<std::string> textTable() {
    Json::Value table;
    std::istringstream in(read(fs::path(BUILT_PACK) / "Language/zh.json"));
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &table, nullptr));
    const std::vector<std::string> names = table.getMemberNames();
    return {names.begin(), names.end()};
}

/// The literals of the table that `name` is declared as, in the file that uses it or else in any other.
std::optional<std::vector<std::string>> tableOf(const Source& user, const std::string& name) {
    const std::regex declaration("\\b" + name + R"re(\b(\[[^\]]*\])?\s*=?\s*\{([^;]*)\}\s*;)re");
    const auto search = [&](const Source& source) -> std::optional<std::vector<std::string>> {
        std::smatch found;
        if (!std::regex_search(source.code, found, declaration)) return std::nullopt;
        std::vector<std::string> literals;
        const std::string values = found[2];
        static const std::regex literal(R"re("#(\d+)")re");
        for (std::sregex_iterator m(values.begin(), values.end(), literal), end; m != end; ++m) {
            literals.push_back(source.literal((*m)[1]));
        }
        return literals;
    };
    if (auto own = search(user)) return own;
    for (const Source& source : clientSources()) {
        if (auto other = search(source)) return other;
    }
    return std::nullopt;
}

TEST(Completeness, EveryTextKeyThatTheClientLooksUpIsInTheTable) {
    const std::set<std::string> table = textTable();
    ASSERT_GT(table.size(), 100u);
    std::set<std::string> heads;
    for (const std::string& key : table) heads.insert(key.substr(0, key.find('_')));
    const auto hasKey = [&](const Source& source, const std::string& key) {
        EXPECT_TRUE(table.contains(key)) << source.path << " looks up \"" << key << "\", which the text table lacks";
    };
    const auto hasPattern = [&](const Source& source, const std::string& pattern) {
        EXPECT_TRUE(anyMatches(table, pattern))
            << source.path << " builds keys as \"" << pattern << "\", and the text table has none of them";
    };

    int lookups = 0;
    forEachMatch(std::regex(R"re(\b(tr|GetLanguage)\()re"), [&](const Source& source, const auto& m) {
        const std::string argument = argumentsOf(source.code, m.position() + m.length()).front();
        static const std::regex formatted(R"re(^\s*(?:engine::)?format\(\s*"#(\d+)")re");
        static const std::regex prefixed(R"re(^\s*std::string\(\s*"#(\d+)"\s*\)\s*\+)re");
        std::smatch built;
        if (std::regex_search(argument, built, formatted)) return hasPattern(source, source.literal(built[1]));
        if (std::regex_search(argument, built, prefixed)) return hasPattern(source, source.literal(built[1]) + "%s");
        static const std::regex fromTable(R"re(^\s*(std::string\(\s*)?(\w+)\[)re");
        if (std::regex_search(argument, built, fromTable)) {
            const std::optional<std::vector<std::string>> keys = tableOf(source, built[2]);
            EXPECT_TRUE(keys) << source.path << " looks up keys from " << built[2]
                              << ", whose values this test cannot find";
            for (const std::string& key : keys.value_or(std::vector<std::string>())) {
                ++lookups;
                built[1].matched ? hasPattern(source, key + "%s") : hasKey(source, key);
            }
            return;
        }
        for (const std::string& key : outerLiterals(source, argument)) {
            ++lookups;
            isPattern(key) ? hasPattern(source, key) : hasKey(source, key);
        }
    });
    EXPECT_GT(lookups, 200) << "the scan found the client's lookups";

    // Keys that wait in tables until a screen looks them up: written in the table's own style, a capitalised
    // head shared with other keys and a lower-case part ("Arena_my_rank"), or a prefix that ends in "_".
    static const std::regex keyShape(R"re(^[A-Z][A-Za-z0-9]*(_[A-Za-z0-9]*)+$)re");
    for (const Source& source : clientSources()) {
        for (const std::string& literal : source.literals) {
            if (!std::regex_match(literal, keyShape) || !heads.contains(literal.substr(0, literal.find('_')))) continue;
            if (literal.ends_with('_')) {
                hasPattern(source, literal + "%s");
            } else if (std::ranges::any_of(literal, [](char c) { return std::islower(c); })) {
                hasKey(source, literal);
            }
        }
    }
}

// ---- Images, sounds and other files ----

struct Pack {
    std::set<std::string> paths;
    std::set<std::string> baseNames;

    Pack() {
        for (const auto& entry : fs::recursive_directory_iterator(BUILT_PACK)) {
            if (!entry.is_regular_file()) continue;
            paths.insert(entry.path().lexically_relative(BUILT_PACK).generic_string());
            baseNames.insert(entry.path().filename().string());
        }
    }

    bool holds(const std::string& name) const { return paths.contains(name); }
    bool holdsBelow(const std::string& prefix) const {
        const auto next = paths.lower_bound(prefix);
        return next != paths.end() && next->starts_with(prefix);
    }
};

const Pack& pack() {
    static const Pack built;
    return built;
}

/// Why a file that the code names is not in the pack, or nothing when it is (or is no file name at all).
std::optional<std::string> missingFile(const std::string& name) {
    static const std::regex fileName(R"re(.*\.(png|jpg|mp3|wav|ogg|plist|json|fsh|vsh|ExportJson)$)re");
    static const std::regex folder("^(Res|Audio|effect|skill|Configure|Language)/.*");
    const bool named = std::regex_match(name, fileName);
    if (!named && !std::regex_match(name, folder)) return std::nullopt;
    // The tail that a caller puts behind a name of its own, such as ".plist" or the first frame "1000.png".
    if (name.find('/') == std::string::npos && (name.front() == '.' || std::isdigit(name.front()))) return std::nullopt;
    if (isPattern(name)) {
        // Without its extension it is the start of names that the caller completes.
        const std::string pattern = named ? name : name + "%s";
        if (anyMatches(pack().paths, pattern) || anyMatches(pack().baseNames, pattern)) return std::nullopt;
        return "no file of the pack fits it";
    }
    if (!named) return pack().holdsBelow(name) ? std::nullopt : std::optional<std::string>("nothing lies below it");
    const bool found = name.find('/') != std::string::npos ? pack().holds(name)
                       // A bare name: sounds are played from "Audio/", other files lie in their screen's folder.
                       : name.ends_with(".mp3") ? pack().holds("Audio/" + name)
                                                : pack().baseNames.contains(name);
    return found ? std::nullopt : std::optional<std::string>("it is not in the pack");
}

TEST(Completeness, EveryFileThatTheClientNamesIsInThePack) {
    ASSERT_GT(pack().paths.size(), 1000u);
    int images = 0;
    for (const Source& source : clientSources()) {
        for (std::size_t index = 0; index < source.literals.size(); ++index) {
            const std::string& literal = source.literals[index];
            if (literal.empty() || source.compared.contains(index)) continue;
            images += literal.ends_with(".png") ? 1 : 0;
            const std::optional<std::string> missing = missingFile(literal);
            EXPECT_FALSE(missing) << source.path << " names \"" << literal << "\": " << *missing;
        }
    }
    EXPECT_GT(images, 300) << "the scan found the client's pictures";
    // The configuration names pictures by their bare names too.
    static const std::regex stringValue(R"re(<string>([^<]+\.(png|mp3|plist))</string>)re");
    for (const std::string& file : pack().paths) {
        if (!file.starts_with("Configure/")) continue;
        const std::string text = read(fs::path(BUILT_PACK) / file);
        for (std::sregex_iterator m(text.begin(), text.end(), stringValue), end; m != end; ++m) {
            const std::string name = (*m)[1];
            const bool found =
                name.find('/') != std::string::npos ? pack().holds(name) : pack().baseNames.contains(name);
            EXPECT_TRUE(found) << file << " names \"" << name << "\", which the pack lacks";
        }
    }
}

TEST(Completeness, EveryCardAndItemThatThePracticeServerDealsHasItsPictures) {
    for (const practice::CardTemplate& card : practice::catalogue()) {
        std::vector<std::string> pictures;
        for (const int look : {1, 2}) {
            const std::string suffix = "-" + std::to_string(look) + ".png";
            pictures.push_back("Res/card/big/" + card.art() + suffix);
            pictures.push_back("Res/card/small/s" + card.art() + suffix);
            pictures.push_back("Res/icon/" + card.icon() + suffix);
        }
        if (card.bursts()) {
            pictures.push_back("Res/card/big/b" + std::to_string(card.cid) + ".png");
            pictures.push_back("Res/card/small/sb" + std::to_string(card.cid) + ".png");
        }
        for (const std::string& picture : pictures) EXPECT_TRUE(pack().holds(picture)) << card.name << ": " << picture;
    }
    for (const practice::ItemTemplate& item : practice::itemKinds()) {
        EXPECT_TRUE(pack().holds("Res/res/" + std::string(item.icon) + ".png")) << item.name;
    }
}

}  // namespace
