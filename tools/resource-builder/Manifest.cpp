/*
 * Turns a manifest into lines of words in fixed stages: physical lines are joined, macros filled
 * in, brace and then bracket groups multiplied out, and only then are quotes dropped and words
 * parted. Each stage sees what the earlier ones inserted, so a macro can bring in groups. Macros
 * are stored as the lines are read, so one must be defined above its first use. A line's words can
 * then be read as layers, each a name with its options.
 */
#include "Manifest.h"

#include <algorithm>

namespace builder {
namespace {

using Macros = std::map<std::string, std::string>;

std::vector<Line> joinedLines(const fs::path& file) {
    std::vector<Line> lines;
    int number = 0;
    for (const std::string& raw : split(readFile(file), '\n')) {
        ++number;
        const std::string text = trimmed(raw);
        if (text.empty() || text[0] == '#') continue;
        // A leading space continues the entry above, even across blank lines and comments, which
        // are skipped before this. The origin stays that of the entry's first line.
        if (raw[0] == ' ' && !lines.empty()) {
            lines.back().text += " " + text;
        } else {
            lines.push_back({file.string() + ":" + std::to_string(number), text});
        }
    }
    return lines;
}

/// The items of "a, b, {c,d}, "e, f"": commas inside quotes and groups part nothing.
std::vector<std::string> items(std::string_view list) {
    // Starting with one part means that an empty list gives one empty item, not none.
    std::vector<std::string> parts(1);
    int depth = 0;
    bool quoted = false;
    for (char c : list) {
        if (c == '"') quoted = !quoted;
        if (!quoted) depth += (c == '{' || c == '[') - (c == '}' || c == ']');
        if (c == ',' && !quoted && depth == 0) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    for (std::string& part : parts) part = trimmed(part);
    return parts;
}

size_t closer(const std::string& text, size_t open, char close) {
    const size_t at = text.find(close, open);
    if (at == std::string::npos) throw Error(std::string("missing ") + close);
    return at;
}

std::string withMacros(std::string text, const Macros& macros) {
    // A macro is recognised only after a space, so an @ inside a word stays as it is.
    for (size_t at = text.find(" @"); at != std::string::npos; at = text.find(" @", at)) {
        ++at;
        // When the name ends the text, end is the text's size, where text[end] reads as a null
        // character and no arguments are looked for.
        size_t end = std::min(text.find_first_of(" (", at), text.size());
        const std::string name = text.substr(at, end - at);
        if (!macros.contains(name)) throw Error("unknown macro " + name);
        std::string body = macros.at(name);
        if (text[end] == '(') {
            // The first closing parenthesis ends the arguments, even one inside quotes.
            const size_t close = closer(text, end, ')');
            int position = 0;
            for (const std::string& argument : items(text.substr(end + 1, close - end - 1))) {
                // The body "icon $1 size=$2" with the arguments (sword, 20) becomes "icon sword
                // size=20".
                body = replaced(body, "$" + std::to_string(++position), argument);
            }
            end = close + 1;
        }
        text.replace(at, end - at, body);
        // Skips what was just inserted: a stored body had its own macros filled in when it was
        // defined.
        at += body.size();
    }
    return text;
}

std::vector<std::string> members(const std::string& group) {
    std::vector<std::string> all;
    for (const std::string& item : items(group)) {
        const size_t dots = item.find("..");
        // "1..3" gives 1, 2 and 3, while "a..b" is kept as plain text because it does not start
        // with a digit. A backward range such as "3..1" gives nothing, which family rejects.
        if (dots == std::string::npos || !std::isdigit(static_cast<unsigned char>(item[0]))) {
            all.push_back(item);
            continue;
        }
        const int last = static_cast<int>(toNumber(item.substr(dots + 2)));
        for (int n = static_cast<int>(toNumber(item.substr(0, dots))); n <= last; ++n) all.push_back(std::to_string(n));
    }
    return all;
}

/// One text for each member of the groups between `open` and `close`, which all advance together.
std::vector<std::string> family(const std::string& text, char open, char close) {
    std::vector<std::string> texts(1);
    size_t done = 0;
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, done)) {
        const size_t end = closer(text, at, close);
        const std::vector<std::string> group = members(text.substr(at + 1, end - at - 1));
        // Only the first group sets the number of texts, as done is past zero after it.
        // "a{1,2}b{x,y}" gives "a1bx" and "a2by"; text without groups stays a single text.
        if (done == 0) texts.resize(group.size());
        if (group.empty() || group.size() != texts.size()) throw Error("the groups of a family differ in length");
        for (size_t i = 0; i < texts.size(); ++i) texts[i] += text.substr(done, at - done) + group[i];
        done = end + 1;
    }
    for (std::string& member : texts) member += text.substr(done);
    return texts;
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words(1);
    bool quoted = false;
    // A written \n becomes a real line break here, and since only spaces and tabs part words, it
    // stays within its word.
    for (char c : replaced(text, "\\n", "\n")) {
        if (c == '"') {
            // Quotes may open in the middle of a word: label="a b" is the single word label=a b.
            quoted = !quoted;
        } else if (quoted || (c != ' ' && c != '\t')) {
            words.back() += c;
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    if (quoted) throw Error("missing \"");
    // Blanks at the end leave an empty word behind.
    if (words.back().empty()) words.pop_back();
    if (words.empty()) throw Error("expected a name");
    return words;
}

}  // namespace

void Layer::allowOnly(const std::string& known) const {
    const std::vector<std::string> names = split(known, ' ');
    for (const auto& [option, value] : options) {
        if (std::find(names.begin(), names.end(), option) == names.end()) {
            throw Error(std::string("unknown option '")
                            .append(option)
                            .append("'; ")
                            .append(name)
                            .append(" takes: ")
                            .append(known));
        }
    }
}

std::string Layer::text(const std::string& option, std::string_view fallback) const {
    return has(option) ? options.at(option) : std::string(fallback);
}

double Layer::number(const std::string& option, double fallback) const {
    return has(option) ? toNumber(options.at(option)) : fallback;
}

std::vector<Layer> Line::layers(size_t first) const {
    std::vector<Layer> all(1);
    for (size_t i = first; i < words.size(); ++i) {
        const std::string& word = words[i];
        const size_t equals = word.find('=');
        // A lone plus starts the next layer, whose first word is its name.
        if (word == "+") {
            all.emplace_back();
        } else if (all.back().name.empty()) {
            all.back().name = word;
        } else if (equals == std::string::npos) {
            throw Error("expected option=value, found '" + word + "'");
        } else if (equals + 1 == word.size()) {
            // An option with nothing after the sign removes an earlier one, so a line can drop
            // what a macro set: "box glow=3 glow=" leaves box without glow.
            all.back().options.erase(word.substr(0, equals));
        } else {
            // The split is at the first equals sign, so the value may contain more of them, and a
            // repeated option takes the last value.
            all.back().options[word.substr(0, equals)] = word.substr(equals + 1);
        }
    }
    return all;
}

std::vector<Line> readManifest(const fs::path& file) {
    std::vector<Line> lines;
    Macros macros;
    for (const Line& line : joinedLines(file)) {
        try {
            const size_t nameEnd = line.text.find_first_not_of(' ', line.text.find_first_of(" (="));
            // "@frame = ..." defines a macro, since the sign comes right after the name; "@frame
            // w=3" uses one.
            const bool defines = line.text[0] == '@' && nameEnd != std::string::npos && line.text[nameEnd] == '=';
            // The added space lets a macro be found at the very start of a line. A definition goes
            // without it, or its own name would be looked up as a use.
            const std::string text = withMacros(defines ? line.text : " " + line.text, macros);
            if (defines) {
                const size_t equals = closer(text, 0, '=');
                macros[trimmed(text.substr(0, equals))] = trimmed(text.substr(equals + 1));
                continue;
            }
            for (const std::string& row : family(text, '{', '}')) {
                // Braces vary slowest: "x{1,2}[a,b]" gives x1a, x1b, x2a, x2b. Each brace member
                // is expanded by itself, so bracket groups inside different members may differ in
                // length.
                for (const std::string& member : family(row, '[', ']')) {
                    lines.push_back({line.origin, member, wordsOf(member)});
                }
            }
        } catch (const Error& error) {
            throw Error(line.origin + ": error: " + error.what());
        }
    }
    return lines;
}

}  // namespace builder
