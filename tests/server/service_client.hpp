#pragma once
// A plain HTTP client for the server's tests, on loopback; the HTTP library stays in its .cpp.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace qw::test {

struct Reply {
    int status = 0;  // 0: no answer at all
    nlohmann::json body;
    std::string ErrorCode() const {
        return body.is_object() && body.contains("error") ? body["error"].value("code", "") : "";
    }
};

class ServiceClient {
  public:
    explicit ServiceClient(int port);
    ~ServiceClient();
    Reply Get(const std::string& path, const std::string& token = "");
    Reply Post(const std::string& path, const std::string& body, const std::string& token = "");
    Reply Post(const std::string& path, const nlohmann::json& body, const std::string& token = "") {
        return Post(path, body.dump(), token);
    }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qw::test
