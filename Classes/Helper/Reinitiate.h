#pragma once

#include "Helper/NetConnect.h"
#include "engine/scene/Node.h"

namespace tarnox {

/// Says that the server cannot be reached, and sends the failed request again however the popup is closed, to the
/// server that it went to, behind the spinner. It is a child of its popup, and keeps the request for as long as that
/// lives.
class Reinitiate : public Node {
public:
    /// Posted when the popup comes up: whatever covers the game closes.
    static constexpr std::string_view UNREACHABLE = "SERVER_UNREACHABLE";

    static void offer(const REQUEST_PARAMS& request, const NetConnect::Delivery& delivery);

    Reinitiate(REQUEST_PARAMS request, NetConnect::Delivery delivery)
        : request_(std::move(request)), delivery_(std::move(delivery)) {}
    ~Reinitiate() override;

private:
    void shown();
    void confirm();

    REQUEST_PARAMS request_;
    NetConnect::Delivery delivery_;
};

}  // namespace tarnox
