#pragma once

#include <json/value.h>

#include <string>

namespace builder {

/// Comments and trailing commas are allowed; a fault or a repeated key throws.
Json::Value parseJson(const std::string& text);
std::string jsonText(const Json::Value& value);
/// The value as an XML property list.
std::string propertyListText(const Json::Value& value);

}  // namespace builder
