#pragma once

#include "Helper/NetConnect.h"
#include "engine/scene/Node.h"

namespace tarnox {

/// Says that the server cannot be reached, and sends the failed request again however the popup is closed.
/// It is a child of its popup, and keeps the request for as long as that lives.
class Reinitiate : public Node {
public:
    /// Posted when the popup comes up: whatever covers the game closes.
    static constexpr std::string_view UNREACHABLE = "SERVER_UNREACHABLE";

    static void offer(const REQUEST_PARAMS& request);

    explicit Reinitiate(REQUEST_PARAMS request) : request_(std::move(request)) {}
    ~Reinitiate() override;

private:
    void shown();
    void confirm();

    REQUEST_PARAMS request_;
};

}  // namespace tarnox
