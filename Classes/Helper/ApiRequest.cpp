#include "Helper/ApiRequest.h"

namespace tarnox {
namespace {

/// The body is not percent-encoded, so JSON's own escapes hide the characters that mean something in a form. It then
/// reads the same whether a server decodes it or not.
std::string withoutFormSyntax(std::string_view json) {
    std::string safe;
    bool inText = false;
    bool escaped = false;
    for (const char c : json) {
        if (c == '"' && !escaped) inText = !inText;
        escaped = c == '\\' && !escaped;
        switch (c) {
            case '&': safe += "\\u0026"; break;
            case '%': safe += "\\u0025"; break;
            // Outside a text it is the sign of an exponent, which needs none.
            case '+': safe += inText ? "\\u002b" : ""; break;
            default: safe += c;
        }
    }
    return safe;
}

}  // namespace

ApiRequest apiRequest(std::string_view controller, std::string_view action, const Dictionary& parameters) {
    return {{"c", controller}, {"a", action}, {"p", parameters}};
}

ApiRequest apiRequestFromText(std::string_view json) {
    return Dictionary::parseLeniently(json);
}

std::string formBody(const ApiRequest& request, std::string_view device, int uid) {
    Dictionary parameters = request.getDictionary("p");
    parameters.set("code", device).set("uid", uid);
    return "encrypt=" + withoutFormSyntax(request.clone().set("p", parameters).styled());
}

}  // namespace tarnox
