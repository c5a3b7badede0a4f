#pragma once
// The API served over HTTP. The only file that sees the HTTP library is http_server.cpp.
#include <memory>
#include <string>

#include "api.hpp"

namespace qw::server {

class HttpServer {
  public:
    HttpServer(Api& api, const ServerConfig& config);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds the address (port 0: any free one) and returns the port; throws when it cannot.
    int Bind();
    // Serves until Stop(); call after Bind().
    void Serve();
    // Safe from any thread, and from a signal-watching one.
    void Stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qw::server
