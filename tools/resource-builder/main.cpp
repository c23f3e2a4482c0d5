/*
 * Picks a command from the first argument and gives it the rest. The outcome becomes the exit
 * status: 0 when run returns true, otherwise 1. An exception from any command ends in main, which
 * prints its message to stderr and also returns 1.
 */
#include <fmt/format.h>

#include "ContactSheet.h"
#include "Pack.h"
#include "paint/Outlines.h"

namespace builder {
namespace {

using Words = std::vector<std::string>;

constexpr const char* USAGE = R"(Usage: resource-builder COMMAND
  build SOURCES PACK            bring the folder PACK up to date with the feature folders in SOURCES
  sheet OUT.png PREFIX...       draw the images of this build's pack whose names start with a PREFIX
  emblems [OUT.png] WORD...     list, and with OUT.png draw, the emblems whose names hold a WORD
)";

void searchEmblems(Words words) {
    // This reads words[0], so the caller must pass at least one word. A .png name counts as the
    // output file in first place alone.
    const std::string sheet = words[0].ends_with(".png") ? words[0] : "";
    if (!sheet.empty()) words.erase(words.begin());
    Words all;
    for (const std::string& word : words) {
        Words found = emblemNames();
        std::erase_if(found, [&](const std::string& name) { return name.find(word) == std::string::npos; });
        fmt::print("{}: {}\n", word, fmt::join(found, " "));
        // An emblem that matches two of the words is listed, and drawn, twice.
        all.insert(all.end(), found.begin(), found.end());
    }
    if (!sheet.empty()) writeFile(sheet, emblemSheet(all));
}

bool run(const std::string& command, const Words& words) {
    if (command == "build" && words.size() == 2) return buildPack(words[0], words[1]);
    if (command == "sheet" && words.size() >= 2) {
        writeFile(words[0], imageSheet(buildFolder() / "pack", {words.begin() + 1, words.end()}));
    } else if (command == "emblems" && !words.empty()) {
        searchEmblems(words);
    } else {
        // A known command with the wrong number of words also ends here. Help that was asked for
        // goes to stdout and succeeds.
        fmt::print(command == "--help" ? stdout : stderr, "{}", USAGE);
        return command == "--help";
    }
    return true;
}

}  // namespace
}  // namespace builder

int main(int argc, char** argv) {
    try {
        // The min keeps the start of the range from passing its end when no command is given.
        return builder::run(argc > 1 ? argv[1] : "", {argv + std::min(argc, 2), argv + argc}) ? 0 : 1;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
