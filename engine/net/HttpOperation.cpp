/*
 * Answers questions about one HTTP exchange from its stored fields, and hands an abort over to
 * HttpClient::Finish.
 */
#include "engine/net/HttpOperation.h"

#include <algorithm>
#include <cctype>

#include "engine/net/HttpClient.h"

namespace engine {

std::string_view HttpResultName(HttpResult result) {
    return EnumNameOr(result, "Unknown");
}

HttpOperation::HttpOperation(HttpRequest request) : request_(std::move(request)) {}

HttpOperation::~HttpOperation() = default;

namespace {
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

std::string HttpOperation::responseHeader(std::string_view name) const {
    // Walks backwards so that the last of several equal names is found first. A missing header and
    // one with an empty value both give an empty string.
    for (auto it = responseHeaders_.rbegin(); it != responseHeaders_.rend(); ++it) {
        if (EqualsNoCase(it->first, name)) return it->second;
    }
    return {};
}

float HttpOperation::progress() const {
    if (result_ == HttpResult::Success) return 1.0f;
    // total_ starts at -1, so this covers the unknown size as well as a division by zero.
    if (total_ <= 0) return 0.0f;
    // 50 of 200 bytes gives 0.25; the clamp holds the value at 1 if more bytes arrive than were
    // announced.
    return std::clamp(static_cast<float>(static_cast<double>(downloaded_) / static_cast<double>(total_)), 0.0f, 1.0f);
}

void HttpOperation::Abort() {
    if (isDone()) return;
    HttpClient::Finish(*this, HttpResult::Aborted, "aborted", true);
}

}  // namespace engine
