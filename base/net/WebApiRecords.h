#pragma once
// The request and response records of the backend web API. Requests are written as JSON
// objects with their field names as members (null members written as null); responses are
// read from the envelope {code, message, data}, skipping null and absent members.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

struct PvPWebApiRequest {
    std::string sessionId;
    std::string address;
    virtual ~PvPWebApiRequest() = default;
    virtual nlohmann::json ToJson() const { return {{"sessionId", sessionId}, {"address", address}}; }
};

struct ApiGetWeb2PlayerRequest : PvPWebApiRequest {
    std::string prefix;
    std::string token;
    nlohmann::json ToJson() const override {
        auto j = PvPWebApiRequest::ToJson();
        j["prefix"] = prefix;
        j["token"] = token;
        return j;
    }
};

struct ApiSetWeb2PlayerRequest : PvPWebApiRequest {
    std::string prefix;
    std::string token;
    std::string data;
    nlohmann::json ToJson() const override {
        auto j = PvPWebApiRequest::ToJson();
        j["prefix"] = prefix;
        j["token"] = token;
        j["data"] = data;
        return j;
    }
};

struct ApiLinkWithSocialRequest : PvPWebApiRequest {
    std::string prefix;
    std::string token;
    std::string uid;
    nlohmann::json ToJson() const override {
        auto j = PvPWebApiRequest::ToJson();
        j["prefix"] = prefix;
        j["token"] = token;
        j["uid"] = uid;
        return j;
    }
};

struct ApiDeleteAccountRequest : PvPWebApiRequest {
    std::string uid;
    std::string data;
    nlohmann::json ToJson() const override {
        auto j = PvPWebApiRequest::ToJson();
        j["uid"] = uid;
        j["data"] = data;
        return j;
    }
};

struct ApiCreateFeedbackRequest : PvPWebApiRequest {
    std::string uid;
    std::string content;
    std::optional<std::string> email;  // written as null when absent
    int stars = 0;
    nlohmann::json ToJson() const override {
        auto j = PvPWebApiRequest::ToJson();
        j["uid"] = uid;
        j["content"] = content;
        j["email"] = email ? nlohmann::json(*email) : nlohmann::json(nullptr);
        j["stars"] = stars;
        return j;
    }
};

// The envelope. `code` 0 is success; -1 means no usable answer came back.
struct PvPWebApiResponse {
    int code = 0;
    std::string message;
    virtual ~PvPWebApiResponse() = default;
    // Takes the members it finds with the right type; others keep their values.
    virtual void ReadJson(const nlohmann::json& j) {
        if (auto it = j.find("code"); it != j.end() && it->is_number_integer()) {
            const auto value = it->get<int64_t>();
            code = value >= INT32_MIN && value <= INT32_MAX ? static_cast<int>(value) : -1;
        }
        if (auto it = j.find("message"); it != j.end() && it->is_string()) message = it->get<std::string>();
    }
};

struct ApiGetStringResponse : PvPWebApiResponse {
    std::string data;
    void ReadJson(const nlohmann::json& j) override {
        PvPWebApiResponse::ReadJson(j);
        if (auto it = j.find("data"); it != j.end() && it->is_string()) data = it->get<std::string>();
    }
};

struct ApiBooleanResponse : PvPWebApiResponse {
    bool data = false;
    void ReadJson(const nlohmann::json& j) override {
        PvPWebApiResponse::ReadJson(j);
        if (auto it = j.find("data"); it != j.end() && it->is_boolean()) data = it->get<bool>();
    }
};

struct ApiNumberResponse : PvPWebApiResponse {
    int64_t data = 0;
    void ReadJson(const nlohmann::json& j) override {
        PvPWebApiResponse::ReadJson(j);
        if (auto it = j.find("data"); it != j.end() && it->is_number_integer()) data = it->get<int64_t>();
    }
};
