// All features' "key = text" lines become one table.

#include <map>

#include "Documents.h"
#include "Pack.h"

namespace builder {
namespace {

std::string unquoted(std::string text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    // Two characters, a backslash and an n, stand for a line break inside a text. Since the caller
    // trims first, quotes are the way to keep spaces at either end of a text.
    return replaced(text, "\\n", "\n");
}

std::vector<Job> planTexts(const std::vector<fs::path>& files) {
    Json::Value table(Json::objectValue);
    // Where each key was first defined, shared by all the files, so that a key repeated in another
    // feature is also a fault.
    std::map<std::string, std::string> origins;
    std::string faults;
    for (const fs::path& file : files) {
        int number = 0;
        for (const std::string& raw : split(readFile(file), '\n')) {
            // The number goes up before blank lines and # lines are skipped, so it matches the
            // line in the file.
            const std::string origin = file.string() + ":" + std::to_string(++number);
            const std::string line = trimmed(raw);
            if (line.empty() || line[0] == '#') continue;
            const size_t equals = line.find('=');
            // Without an equals sign the key is the whole line, which the next test rejects.
            const std::string key = trimmed(line.substr(0, equals));
            if (equals == std::string::npos || key.empty()) {
                faults += origin + ": error: expected key = text\n";
            } else if (const auto [first, isNew] = origins.emplace(key, origin); !isNew) {
                faults.append(origin)
                    .append(": error: ")
                    .append(key)
                    .append(" is already defined at ")
                    .append(first->second)
                    .append("\n");
            } else {
                // Later equals signs belong to the text: "a = b=c" gives "b=c".
                table[key] = unquoted(trimmed(line.substr(equals + 1)));
            }
        }
    }
    // Thrown after the last file, so one run reports the faults of them all.
    if (!faults.empty()) throw Error(faults);

    // The client reads zh.json whatever the device's language, so the one table goes under both names.
    const std::string text = jsonText(table);
    // The lambda holds its own text because the jobs outlive this function.
    const auto make = [text] { return text; };  // NOLINT(performance-no-automatic-move): a copy for each call
    return {{"Language/zh.json", "the texts", text, make}, {"Language/en.json", "the texts", text, make}};
}

const Kind TEXTS("texts.txt", planTexts);

}  // namespace
}  // namespace builder
