#pragma once

#include <functional>
#include <memory>

#include "server/Json.h"
#include "server/Page.h"

namespace practice {

struct HttpRequest {
    bool isPost = false;
    std::string path;
    Record query;
    /// Byte for byte as sent: never form-decoded.
    std::string body;
};

struct HttpReply {
    enum class Delivery { Whole, Cut, Dropped, Flood, AnnouncedFlood };

    Page page;
    Delivery delivery = Delivery::Whole;
    /// Of zeros, for a flood.
    std::size_t floodBytes = 0;
};

/// Serves HTTP on a loopback port for as long as it lives, each request on a thread of its own.
class HttpListener {
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    /// Port 0 takes a free one. Throws when the port is taken.
    HttpListener(int port, Handler handler);
    /// Breaks off the open connections and waits for their handlers.
    ~HttpListener();

    int port() const;

private:
    class Server;
    std::unique_ptr<Server> server_;
};

}  // namespace practice
