/*
 * Reads JSON strictly enough to catch slips in hand-written files, and writes values back as JSON
 * or as an XML property list. For the latter the value is first copied, recursively, into a tree
 * of plist nodes.
 */
#include "Documents.h"

#include <json/json.h>
#include <plist/plist.h>

#include <memory>

#include "Support.h"

namespace builder {
namespace {

plist_t propertyOf(const Json::Value& value) {
    switch (value.type()) {
        case Json::objectValue: {
            plist_t members = plist_new_dict();
            for (const std::string& key : value.getMemberNames()) {
                // The dictionary takes ownership of the new node, as arrays do of theirs, so
                // freeing the root later frees the whole tree.
                plist_dict_set_item(members, key.c_str(), propertyOf(value[key]));
            }
            return members;
        }
        case Json::arrayValue: {
            plist_t items = plist_new_array();
            for (const Json::Value& item : value) plist_array_append_item(items, propertyOf(item));
            return items;
        }
        case Json::booleanValue: return plist_new_bool(value.asBool());
        case Json::intValue: return plist_new_uint(static_cast<uint64_t>(value.asInt64()));
        case Json::realValue: return plist_new_real(value.asDouble());
        // Besides strings this takes null, which becomes an empty string, since property lists
        // have no null.
        default: return plist_new_string(value.asString().c_str());
    }
}

}  // namespace

Json::Value parseJson(const std::string& text) {
    Json::CharReaderBuilder settings;
    settings["rejectDupKeys"] = true;
    // Otherwise text after the first complete value would be ignored without a word.
    settings["failIfExtra"] = true;
    const std::unique_ptr<Json::CharReader> reader(settings.newCharReader());
    Json::Value value;
    std::string fault;
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &fault)) throw Error(replaced(fault, "\n", " "));
    return value;
}

std::string jsonText(const Json::Value& value) {
    Json::StreamWriterBuilder settings;
    settings["emitUTF8"] = true;
    // Nine significant digits write 0.1 as 0.1; the default of 17 would give 0.10000000000000001.
    settings["precision"] = 9;
    return Json::writeString(settings, value) + "\n";
}

std::string propertyListText(const Json::Value& value) {
    plist_t root = propertyOf(value);
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    std::string text(xml, length);
    std::free(xml);
    plist_free(root);
    return text;
}

}  // namespace builder
