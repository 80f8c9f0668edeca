// The stored player record's one-pass reader on any text, large ones included (its seeds hold
// song-id lists and song stats by the hundred thousand, so that work that grows faster than
// the text shows as a time-out): reading never crashes, it agrees with the serialiser's tree
// form on what it reads, and a record it read writes out and reads back to the same text.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "shell/records/PlayerModelJson.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string text(reinterpret_cast<const char*>(data), size);
    PlayerModel model;
    std::vector<std::string> problems;
    const auto result = PlayerModelJson::FromText(text, model, problems);
    if (result != PlayerModelJson::ReadResult::Read) return 0;
    // What the one-pass reader read, the tree form reads the same way.
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    fuzz::Require(!json.is_discarded());
    PlayerModel tree;
    std::vector<std::string> treeProblems;
    fuzz::Require(PlayerModelJson::FromJson(json, tree, treeProblems));
    const std::string written = PlayerModelJson::ToText(model);
    fuzz::Require(written == PlayerModelJson::ToText(tree));
    // The written record reads back whole and writes the same text again.
    PlayerModel again;
    std::vector<std::string> more;
    fuzz::Require(PlayerModelJson::FromText(written, again, more) == PlayerModelJson::ReadResult::Read);
    fuzz::Require(more.empty());
    fuzz::Require(PlayerModelJson::ToText(again) == written);
    return 0;
}
