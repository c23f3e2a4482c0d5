#include "server/HttpListener.h"

#include <httplib.h>

#include <cstdio>
#include <future>

namespace practice {
namespace {

constexpr const char* LOOPBACK = "127.0.0.1";
constexpr size_t MAX_BODY_BYTES = 4 << 20;
constexpr time_t TRANSFER_TIMEOUT_SECONDS = 10;

/// The socket that the calling thread serves.
thread_local socket_t currentSocket = INVALID_SOCKET;

/// Unlike a pool it costs nothing to start, and replies that are held back cannot use it up.
class ThreadPerConnection : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> task) override {
        std::erase_if(running_, [](const std::future<void>& done) {
            return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        try {
            running_.push_back(std::async(std::launch::async, task));
        } catch (const std::exception& fault) {
            // No thread to be had: the listener serves this connection itself rather than stop, and leave it open.
            std::fprintf(stderr, "practice server: no thread for a connection: %s\n", fault.what());
            task();
        }
    }

    void shutdown() override { running_.clear(); }

private:
    std::vector<std::future<void>> running_;
};

/// Writes zeros until `total` bytes are out, without holding them.
bool writeZeros(size_t offset, size_t total, httplib::DataSink& sink) {
    static const std::string zeros(64 << 10, '\0');
    if (offset >= total) {
        sink.done();
        return true;
    }
    return sink.write(zeros.data(), std::min(zeros.size(), total - offset));
}

void deliver(const HttpReply& reply, httplib::Response& response) {
    const Page& page = reply.page;
    response.status = page.status;
    switch (reply.delivery) {
        case HttpReply::Delivery::Whole: response.set_content(page.body, page.contentType); break;
        case HttpReply::Delivery::Dropped: shutdown(currentSocket, SHUT_RDWR); break;
        case HttpReply::Delivery::Cut:
            response.set_content_provider(
                page.body.size() + 1, page.contentType,
                [half = page.body.substr(0, page.body.size() / 2)](size_t, size_t, httplib::DataSink& sink) {
                    sink.write(half.data(), half.size());
                    return false;
                });
            break;
        case HttpReply::Delivery::AnnouncedFlood:
            response.set_content_provider(reply.floodBytes, page.contentType,
                                          [total = reply.floodBytes](size_t offset, size_t, httplib::DataSink& sink) {
                                              return writeZeros(offset, total, sink);
                                          });
            break;
        case HttpReply::Delivery::Flood:
            response.set_chunked_content_provider(page.contentType,
                                                  [total = reply.floodBytes](size_t offset, httplib::DataSink& sink) {
                                                      return writeZeros(offset, total, sink);
                                                  });
            break;
    }
}

}  // namespace

class HttpListener::Server : public httplib::Server {
public:
    Server(int port, HttpListener::Handler handler) : handler_(std::move(handler)) {
        configure();
        port_ = port == 0 ? bind_to_any_port(LOOPBACK) : (bind_to_port(LOOPBACK, port) ? port : -1);
        if (port_ < 0) throw std::runtime_error("cannot listen on port " + std::to_string(port));
        // The library's backlog of 5 makes the sixth of a burst of connections wait a second.
        ::listen(svr_sock_, SOMAXCONN);
        thread_ = std::thread([this] { listen_after_bind(); });
        // Until the loop runs, stop() does nothing.
        while (!is_running()) std::this_thread::yield();
    }

    ~Server() override {
        stop();
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            for (const socket_t socket : open_) shutdown(socket, SHUT_RDWR);
        }
        thread_.join();
    }

    int port() const { return port_; }

private:
    void configure() {
        new_task_queue = [] { return new ThreadPerConnection; };
        set_tcp_nodelay(true);
        // What a request makes go wrong ends that request alone. It goes to the log; the client hears only that it
        // failed, since the reason may name the server's own files.
        set_exception_handler([](const httplib::Request& request, httplib::Response& response,
                                 std::exception_ptr fault) {
            try {
                std::rethrow_exception(fault);
            } catch (const std::exception& what) {
                std::fprintf(stderr, "practice server: %s %s failed: %s\n", request.method.c_str(),
                             request.target.c_str(), what.what());
            } catch (...) {
                std::fprintf(stderr, "practice server: %s %s failed\n", request.method.c_str(), request.target.c_str());
            }
            response = {};
            response.status = 500;
            response.set_content("The server could not answer", "text/plain");
        });
        set_payload_max_length(MAX_BODY_BYTES);
        // The default, SO_REUSEPORT, would let a second server share the port unnoticed.
        set_socket_options([](socket_t socket) {
            const int on = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        });
        // Routes are regular expressions, which recurse on long paths; the handler tells the paths apart instead.
        set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
            if (request.method == "POST") return HandlerResponse::Unhandled;
            HttpRequest fetch{.path = request.target.substr(0, request.target.find('?'))};
            fetch.path = httplib::detail::decode_url(fetch.path, false);
            for (const auto& [key, value] : request.params) fetch.query[key] = value;
            deliver(handler_(fetch), response);
            return HandlerResponse::Handled;
        });
        // Taking a reader lifts the library's 8 KB limit on forms and keeps it from decoding them.
        Post("/", [this](const httplib::Request& request, httplib::Response& response,
                         const httplib::ContentReader& read) { post(request, response, read); });
    }

    void post(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& read) {
        HttpRequest command{.isPost = true, .path = request.target};
        const bool whole = !request.is_multipart_form_data() && read([&](const char* data, size_t size) {
            command.body.append(data, size);
            return command.body.size() <= MAX_BODY_BYTES;
        });
        deliver(whole ? handler_(command) : HttpReply{{"Bad request", "text/plain", 400}}, response);
    }

    /// One request per connection, on a socket that the destructor can break off: an idle client never delays a stop.
    bool process_and_close_socket(socket_t socket) override {
        currentSocket = socket;
        const bool served = track(socket) && serve(socket);
        const std::lock_guard lock(mutex_);
        open_.erase(socket);
        shutdown(socket, SHUT_RDWR);
        close(socket);
        return served;
    }

    bool track(socket_t socket) {
        const std::lock_guard lock(mutex_);
        open_.insert(socket);
        return !stopping_;
    }

    bool serve(socket_t socket) {
        return httplib::detail::process_client_socket(
            socket, TRANSFER_TIMEOUT_SECONDS, 0, TRANSFER_TIMEOUT_SECONDS, 0, [this](httplib::Stream& stream) {
                bool closed = false;
                return process_request(stream, true, closed, [](httplib::Request& request) {
                    request.path = "/";
                    request.headers.erase("Accept-Encoding");  // Compressing only wastes time on loopback.
                });
            });
    }

    HttpListener::Handler handler_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::set<socket_t> open_;
    bool stopping_ = false;
};

HttpListener::HttpListener(int port, Handler handler) : server_(std::make_unique<Server>(port, std::move(handler))) {}

HttpListener::~HttpListener() = default;

int HttpListener::port() const {
    return server_->port();
}

}  // namespace practice
