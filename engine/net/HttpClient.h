#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

struct HttpRequest {
    std::string url;
    HttpMethod method = HttpMethod::Get;
    /// Whole lines, such as "Accept: text/plain".
    std::vector<std::string> headers;
    std::string body;
    /// Names the request in the log.
    std::string tag;
};

struct HttpResponse {
    /// 0 when no status came: no connection, a time-out, a refused address.
    int status = 0;
    /// Whether the whole reply arrived, whatever its status.
    bool transferred = false;
    std::string body;
};

/// Sends requests in the background: one at a time to each server, and to different servers side by side.
class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    /// `completion` runs in a later frame. It is kept and dropped on the main thread, so it may hold `Ref`s.
    static void send(HttpRequest request, Completion completion);

    /// True when no request and no resource update is under way or waiting to report.
    static bool isIdle();

    /// Abandons every request; no completion runs.
    static void cancelAll();
};

}  // namespace engine
