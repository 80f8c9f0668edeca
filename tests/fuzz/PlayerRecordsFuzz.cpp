// The stored player records (also the cloud bundle's form) on any JSON text: reading never
// crashes, and a player record that was read writes out and reads back to the same text.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "shell/records/PlayerLocalModel.h"
#include "shell/records/PlayerModelJson.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const auto json = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    PlayerModel model;
    std::vector<std::string> problems;
    if (PlayerModelJson::FromJson(json, model, problems)) {
        const std::string text = PlayerModelJson::ToText(model);
        PlayerModel again;
        std::vector<std::string> more;
        const auto back = nlohmann::ordered_json::parse(text, nullptr, false);
        fuzz::Require(!back.is_discarded() && PlayerModelJson::FromJson(back, again, more));
        fuzz::Require(PlayerModelJson::ToText(again) == text);
    }
    PlayerLocalModel local;
    (void)PlayerLocalModel::FromJson(json, local);
    return 0;
}
