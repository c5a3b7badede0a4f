#include "http_server.hpp"

#include <httplib.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qw::server {

struct HttpServer::Impl {
    Impl(Api& a, const ServerConfig& c) : api(a), config(c) {}
    Api& api;
    ServerConfig config;
    httplib::Server http;
};

namespace {

void Answer(Api& api, const httplib::Request& req, httplib::Response& res) {
    ApiRequest request{req.method,     req.path, {}, req.body, req.get_header_value("Authorization"),
                       req.remote_addr};
    for (const auto& [key, value] : req.params) request.query.emplace(key, value);
    const ApiResponse response = api.Handle(request);
    res.status = response.status;
    res.set_content(response.body, "application/json");
}

// Lets pages of the allowed origins call the API from a browser; the answer to others carries no
// permission, so their browser keeps the page from reading it. Every answer passes here, the
// library's own refusals too, so that a page reads their codes rather than a network error.
void AllowOrigin(const std::vector<std::string>& allowed, const httplib::Request& req,
                 httplib::Response& res) {
    const std::string origin = req.get_header_value("Origin");
    bool any = false, listed = false;
    for (const std::string& a : allowed) {
        any = any || a == "*";
        listed = listed || (!origin.empty() && a == origin);
    }
    // The library turns some requests away before it reads their headers (an address too long):
    // the Origin is unknown then, and only an open server can still let the page read the answer.
    // It sets REMOTE_ADDR once it has read them.
    const bool headersRead = req.has_header("REMOTE_ADDR");
    if (origin.empty() && (headersRead || !any)) return;
    if (!any && !listed) return;
    res.set_header("Access-Control-Allow-Origin", any ? "*" : origin);
    if (!any) res.set_header("Vary", "Origin");
    res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
    res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
    res.set_header("Access-Control-Max-Age", "600");
}

struct LibraryRefusal {
    std::string code;
    std::string message;  // plain words: no quotes or backslashes to escape
};

LibraryRefusal RefusalOf(int status, std::size_t maxBody) {
    switch (status) {
        case 413:
            return {"too_large",
                    "the body is larger than the " + std::to_string(maxBody) + " bytes this server takes"};
        case 414:
            return {"uri_too_long", "the address is longer than this server reads"};
        case 431:
            return {"headers_too_large", "the headers are larger than this server reads"};
        case 404:
            return {"not_found", "no such endpoint"};
        default:
            if (status >= 500) return {"internal", "the server could not complete this request"};
            return {"bad_request", "the request is not one this server reads"};
    }
}

}  // namespace

HttpServer::HttpServer(Api& api, const ServerConfig& config) : impl_(std::make_unique<Impl>(api, config)) {
    auto& http = impl_->http;
    const int threads = config.threads > 0 ? config.threads : 8;
    http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    http.set_payload_max_length(config.limits.maxBodyBytes);
    http.set_read_timeout(5);
    http.set_write_timeout(5);
    auto handler = [&api](const httplib::Request& req, httplib::Response& res) { Answer(api, req, res); };
    http.Get(".*", handler);
    http.Post(".*", handler);
    // A browser asks before it sends a token or a JSON body: the headers below answer it.
    http.Options(".*", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    http.set_post_routing_handler(
        [origins = config.allowedOrigins](const httplib::Request& req, httplib::Response& res) {
            AllowOrigin(origins, req, res);
        });
    // What the library refuses itself (an oversized body, an unknown method, an address too long)
    // still answers in JSON, with a code as the API's own errors have.
    http.set_error_handler(
        [maxBody = config.limits.maxBodyBytes](const httplib::Request&, httplib::Response& res) {
            if (!res.body.empty()) return;
            const LibraryRefusal refusal = RefusalOf(res.status, maxBody);
            res.set_content(
                R"({"error":{"code":")" + refusal.code + R"(","message":")" + refusal.message + "\"}}",
                "application/json");
        });
    http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content(
            R"({"error":{"code":"internal","message":"the server could not complete this request"}})",
            "application/json");
    });
}

HttpServer::~HttpServer() {
    Stop();
}

int HttpServer::Bind() {
    auto& http = impl_->http;
    const auto& config = impl_->config;
    if (config.port == 0) {
        const int port = http.bind_to_any_port(config.host);
        if (port <= 0) throw std::runtime_error("cannot listen on " + config.host);
        return port;
    }
    if (!http.bind_to_port(config.host, config.port)) {
        throw std::runtime_error("cannot listen on " + config.host + ":" + std::to_string(config.port));
    }
    return config.port;
}

void HttpServer::Serve() {
    impl_->http.listen_after_bind();
}

void HttpServer::Stop() {
    impl_->http.stop();
}

}  // namespace qw::server
