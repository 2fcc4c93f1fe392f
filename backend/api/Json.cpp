/*
 * Converts back end types to and from JSON through to_json and from_json functions, which
 * nlohmann::json finds by argument-dependent lookup, so they must stay in the namespace of their
 * types. Missing members are read as defaults, but a member of the wrong type throws. Group data
 * is text in the structs and a nested object in the JSON.
 */
#include "backend/api/Json.h"

namespace backend {

namespace {

// Empty text stands for an object without members; malformed text throws a parse error.
nlohmann::json ParseObjectText(const std::string& text) {
    if (text.empty()) {
        return nlohmann::json::object();
    }
    return nlohmann::json::parse(text);
}

// A missing member gives "{}", but one that is present and null throws. The text is written anew,
// so spacing and key order can differ from what was sent: { "b": 1, "a": 2 } comes back as
// {"a":2,"b":1}.
std::string ObjectText(const nlohmann::json& j, const char* member) {
    if (!j.contains(member)) {
        return "{}";
    }
    const auto& data = j.at(member);
    if (!data.is_object()) {
        throw nlohmann::json::type_error::create(302, std::string(member) + " must be an object", &j);
    }
    return data.dump();
}

}  // namespace

void to_json(nlohmann::json& j, const SignInResult& v) {
    j = {{"accountId", v.accountId},       {"sessionTicket", v.sessionTicket}, {"ticketExpires", v.ticketExpires},
         {"newlyCreated", v.newlyCreated}, {"displayName", v.displayName},     {"entity", v.entity}};
    // Left out when empty rather than written as null, because the reader goes by whether the
    // member is there.
    if (v.info) {
        j["info"] = *v.info;
    }
}

void from_json(const nlohmann::json& j, SignInResult& v) {
    v.accountId = j.value("accountId", std::string());
    v.sessionTicket = j.value("sessionTicket", std::string());
    v.ticketExpires = j.value("ticketExpires", Timestamp{0});
    v.newlyCreated = j.value("newlyCreated", false);
    v.displayName = j.value("displayName", std::string());
    v.entity = j.value("entity", EntityKey{});
    if (j.contains("info")) {
        v.info = j.at("info").get<CombinedInfo>();
    }
}

void to_json(nlohmann::json& j, const GroupObject& v) {
    j = {{"name", v.name}, {"data", ParseObjectText(v.dataJson)}, {"version", v.version}};
}

void from_json(const nlohmann::json& j, GroupObject& v) {
    v.name = j.value("name", std::string());
    v.dataJson = ObjectText(j, "data");
    v.version = j.value("version", std::int64_t{0});
}

void to_json(nlohmann::json& j, const SetGroupObjectRequest& v) {
    j = {{"groupId", v.groupId},
         {"name", v.name},
         {"data", ParseObjectText(v.dataJson)},
         {"expectedVersion", v.expectedVersion}};
}

void from_json(const nlohmann::json& j, SetGroupObjectRequest& v) {
    v.groupId = j.value("groupId", std::string());
    v.name = j.value("name", std::string());
    v.dataJson = ObjectText(j, "data");
    // The default of -1 keeps a request without a version apart from one that expects version 0.
    v.expectedVersion = j.value("expectedVersion", std::int64_t{-1});
}

void to_json(nlohmann::json& j, const Error& v) {
    j = {{"code", v.code}, {"name", v.name}, {"message", v.message}, {"details", v.details}};
}

void from_json(const nlohmann::json& j, Error& v) {
    // Kept as a plain number, so a code the enum does not know survives the reading.
    v.code = j.value("code", 0);
    v.name = j.value("name", std::string());
    v.message = j.value("message", std::string());
    v.details = j.value("details", std::map<std::string, std::vector<std::string>>{});
}

}  // namespace backend
