#include "server/service_client.hpp"

#include <httplib.h>

namespace qw::test {
namespace {

Reply ToReply(const httplib::Result& result) {
    Reply reply;
    if (!result) return reply;
    reply.status = result->status;
    // With exceptions off, a body that is not JSON becomes a discarded value, in which ErrorCode()
    // finds no object.
    reply.body = nlohmann::json::parse(result->body, nullptr, false);
    return reply;
}

httplib::Headers Auth(const std::string& token) {
    if (token.empty()) return {};
    return {{"Authorization", "Bearer " + token}};
}

}  // namespace

struct ServiceClient::Impl {
    httplib::Client http;
};

ServiceClient::ServiceClient(int port)
    : impl_(std::make_unique<Impl>(Impl{httplib::Client("127.0.0.1", port)})) {
    impl_->http.set_connection_timeout(2);
    // A submit waits on a replay, which a sanitizer build on a busy machine makes slow.
    impl_->http.set_read_timeout(60);
}

ServiceClient::~ServiceClient() = default;

Reply ServiceClient::Get(const std::string& path, const std::string& token) {
    return ToReply(impl_->http.Get(path.c_str(), Auth(token)));
}

Reply ServiceClient::Post(const std::string& path, const std::string& body, const std::string& token) {
    return ToReply(impl_->http.Post(path.c_str(), Auth(token), body, "application/json"));
}

}  // namespace qw::test
