#pragma once

#include "Helper/Prelude.h"
#include "engine/data/Dictionary.h"

namespace tarnox {

/// A command for the server: the controller under "c", the action under "a" and the parameters under "p".
using ApiRequest = Dictionary;

/// The server's answer to one: "code" is 200 for a success, whose result is under "data" (with the player's state
/// under its "user_info"), 500 for a refusal whose words for the player are under "msg", and anything else a failure.
using ApiResponse = Dictionary;

/// `apiRequest("card", "sell", {{"id", 3}})`.
ApiRequest apiRequest(std::string_view controller, std::string_view action, const Dictionary& parameters = {});

/// A command given as JSON text. A syntax error only ends it: what came before is kept.
ApiRequest apiRequestFromText(std::string_view json);

/// The form body that carries `request`, with the device id and the player id added to its parameters.
std::string formBody(const ApiRequest& request, std::string_view device, int uid);

}  // namespace tarnox
