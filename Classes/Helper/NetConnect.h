#pragma once

#include "Helper/ApiRequest.h"
#include "Helper/Routes.h"
#include "engine/net/HttpClient.h"

namespace tarnox {

class LoadingLayer;

/// One request and whom to tell of its outcome: all that is needed to send it again.
struct REQUEST_PARAMS {
    ApiRequest params;
    /// Kept alive until the request has ended.
    Ref<Object> target;
    /// Gets the reply's `data`, after its `user_info` has been applied.
    Callback<Dictionary> success;
    /// The server answered with a code other than 200.
    Callback<> failure;
    /// The request has ended and `success` has not run, whatever the reason; it follows `failure`. This is the place to
    /// lift a touch shield. A request whose resend popup is open has not ended.
    Callback<> unsuccessful;
};

/// A member function of the request's target, a lambda, or null.
template <class F>
concept ReplyHandler = !std::is_same_v<F, ApiRequest>;

/// The client of the game server, and the router to the screens that are built from a reply.
///
///     NetConnect::requestLoading(this, &Bag::used, apiRequest("bag", "use", {{"id", id}}));
///
/// The handlers are those of `REQUEST_PARAMS`, in its order. Each request is one object, which lives until its reply
/// has been handled. When the server cannot be reached, a popup offers to send the request again.
class NetConnect : public Object {
public:
    /// How a request travels.
    struct Delivery {
        bool spinner = false;
        /// Empty for the game server that the player has chosen.
        std::string url;
        HttpMethod method = HttpMethod::Post;
        std::string tag = "post";
    };

    // ---- Behind the loading spinner, which takes every touch ----

    template <class T, class S>
    static void requestLoading(T* target, S success, const ApiRequest& request) {
        requestLoading(target, success, nullptr, nullptr, request);
    }
    template <class T, class S, class F>
    static void requestLoading(T* target, S success, F failure, const ApiRequest& request) {
        requestLoading(target, success, failure, nullptr, request);
    }
    template <class T, class S, class F, class U>
    static void requestLoading(T* target, S success, F failure, U unsuccessful, const ApiRequest& request) {
        httpRequest(record(request, target, success, failure, unsuccessful), {.spinner = true});
    }
    /// Only the player's state is taken from the reply.
    static void requestLoading(const ApiRequest& request);

    // ---- Silent ----

    template <class T, class S>
    static void requestHttp(T* target, S success, const ApiRequest& request) {
        requestHttp(target, success, nullptr, nullptr, request);
    }
    template <class T, class S, ReplyHandler F>
    static void requestHttp(T* target, S success, F failure, const ApiRequest& request) {
        requestHttp(target, success, failure, nullptr, request);
    }
    template <class T, class S, class F, class U>
    static void requestHttp(T* target, S success, F failure, U unsuccessful, const ApiRequest& request) {
        httpRequest(record(request, target, success, failure, unsuccessful), {});
    }
    /// Only the player's state is taken from the reply.
    static void requestHttp(const ApiRequest& request);
    /// To another server than the chosen one.
    template <class T, class S>
    static void requestHttp(T* target, S success, const ApiRequest& request, const std::string& url) {
        httpRequest(record(request, target, success, nullptr, nullptr), {.url = url});
    }
    /// To the base URL, whichever server is chosen.
    template <class T, class S>
    static void requestHttpBaseUrl(T* target, S success, const ApiRequest& request) {
        requestHttp(target, success, request, baseUrl());
    }

    /// What every form ends in.
    static void httpRequest(REQUEST_PARAMS request, const Delivery& delivery);

    // ---- Routes: each fetches its screen's data behind the spinner; `unsuccessful` runs if no screen comes of it ----

    static void pushScene(TARGETSCENES route, Callback<> unsuccessful = {});
    /// Pops to the first screen, then pushes.
    static void jumpScene(TARGETSCENES route, Callback<> unsuccessful = {});
    static void replaceScene(TARGETSCENES route, Callback<> unsuccessful = {});
    /// A level above 0 pops the stack to that level and pushes, 0 pushes, and one below 0 replaces.
    static void pushScene(TARGETSCENES route, int level, Callback<> unsuccessful = {});

    NetConnect(REQUEST_PARAMS request, Delivery delivery, LoadingLayer* spinner);

private:
    template <class Result, class T, class F>
    static Result bind(T* target, F handler) {
        if constexpr (std::is_convertible_v<F, Result>) {
            return handler;
        } else {
            return {target, handler};
        }
    }
    template <class T, class S, class F, class U>
    static REQUEST_PARAMS record(const ApiRequest& request, T* target, S success, F failure, U unsuccessful) {
        return {request, target, bind<Callback<Dictionary>>(target, success), bind<Callback<>>(target, failure),
                bind<Callback<>>(target, unsuccessful)};
    }
    static const std::string& baseUrl();
    static std::string chosenServer();

    void onHttpRequestCompleted(const HttpResponse& response);
    /// Applies the rules for a reply, and says whether it was a success.
    bool success(std::string_view body);

    REQUEST_PARAMS request_;
    /// How a resend travels: to the same server, or to whichever the player has chosen by then.
    Delivery delivery_;
    Ref<LoadingLayer> spinner_;
};

}  // namespace tarnox
