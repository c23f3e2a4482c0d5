#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/data/Files.h"
#include "server/Json.h"

/// Writing a tutorial script for a journey: `list(list(say("Hello."), clickAt(place, size)))` is one guide of one step.
namespace tarnox::script {

using practice::list;
using practice::Record;

inline std::string escaped(const std::string& text) {
    std::string xml;
    for (const char c : text) {
        if (c == '&')
            xml += "&amp;";
        else if (c == '<')
            xml += "&lt;";
        else if (c == '>')
            xml += "&gt;";
        else
            xml += c;
    }
    return xml;
}

inline std::string plistOf(const practice::Value& value) {
    if (value.isObject()) {
        std::string xml = "<dict>";
        for (const std::string& key : value.getMemberNames()) xml += "<key>" + key + "</key>" + plistOf(value[key]);
        return xml + "</dict>";
    }
    if (value.isArray()) {
        std::string xml = "<array>";
        for (const practice::Value& item : value) xml += plistOf(item);
        return xml + "</array>";
    }
    return "<string>" + escaped(value.asString()) + "</string>";
}

inline Record point(double x, double y) {
    return {{"x", std::to_string(x)}, {"y", std::to_string(y)}};
}
inline Record size(double w, double h) {
    return {{"w", std::to_string(w)}, {"h", std::to_string(h)}};
}
inline Record cen(int x, int y) {
    return {{"x", x}, {"y", y}};
}
/// Points of the script are measured as they stand unless told otherwise.
constexpr int RAW = 3;

inline Record action(std::string kind, Record more = {}) {
    return Record{{"action", kind}, {"titles", list()}}.add(std::move(more));
}
/// What makes an action speak first.
inline Record line(const std::string& text) {
    return {{"titles", list("Quill")},
            {"description", list(text)},
            {"role", "story_owl.png"},
            {"role_direction", 1},
            {"dialog_bg", "common_tip_bg.png"}};
}
/// A line and nothing else: the action's kind is none that the guide knows.
inline Record say(const std::string& text) {
    return action("say", line(text));
}
inline Record clickAt(engine::Point at, engine::Size box, Record more = {}) {
    return action("click", Record{{"position", list(point(at.x, at.y))},
                                  {"cen", cen(RAW, RAW)},
                                  {"rect", list(size(box.width, box.height))},
                                  {"point_image", "common_finger"}}
                               .add(std::move(more)));
}
inline Record tip(std::string content, std::string image = "") {
    return {
        {"guide_tips",
         {{"tip_position", point(0.5, 0.8)}, {"tip_cen", cen(2, 2)}, {"tip_image", image}, {"tip_content", content}}}};
}

/// Puts the script before the shipped one, as a downloaded update would.
inline void useGuideScript(const std::string& profile, const practice::Value& guides) {
    const std::string folder = profile + "/script";
    std::filesystem::create_directories(folder + "/Configure");
    std::ofstream(folder + "/Configure/guide.plist") << "<plist>" << plistOf(guides) << "</plist>";
    engine::Files::addSearchPathFirst(folder);
}

}  // namespace tarnox::script
