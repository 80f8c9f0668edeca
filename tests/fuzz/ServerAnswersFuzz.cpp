// The game's reading of what the backend answers, on any body: the envelope into each response
// record (as ApiManager reads every answer, whatever its status), the sign-up answer (uid and
// key) and the cloud bundle applied to a loaded profile. No crash, no sanitizer report; a
// bundle that is refused leaves the player record as it was.
#include <string>

#include "base/net/WebApi.h"
#include "engine/core/Engine.h"
#include "engine/storage/Storage.h"
#include "services/api/ApiManager.h"
#include "shell/PlayerMe.h"
#include "shell/cloud/PlayerCloudSync.h"
#include "shell/records/PlayerModelJson.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// A profile with a fresh record, in a writable folder of the target's own.
PlayerMe& Profile() {
    static engine::ScopedWritableFolder folder;
    PlayerMe* me = PlayerMe::Instance();
    fuzz::Require(me != nullptr);
    me->LoadModels();
    PlayerCloudSync::Install();
    return *me;
}

bool IsLowerHex(const std::string& text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string body(reinterpret_cast<const char*>(data), size);
    static constexpr int kStatuses[] = {200, 400, 403, 404, 413, 500, 0};
    const int status = kStatuses[size % std::size(kStatuses)];

    ApiGetStringResponse text;
    ApiManager::Decide(status, &body, text);
    ApiBooleanResponse flag;
    ApiManager::Decide(status, &body, flag);
    ApiNumberResponse number;
    ApiManager::Decide(status, &body, number);
    // An answer is a success only with code 0.
    fuzz::Require(status != 0 || text.code == -1);

    std::string uid, key;
    if (WebApi::SplitSignUpAnswer(body, uid, key)) {
        fuzz::Require(WebApi::IsWellFormedUid(uid) && key.size() >= 64 && IsLowerHex(key));
        fuzz::Require(uid + ":" + key == body);
    }

    // The cloud bundle, as the data of a get, against a fresh profile each time.
    PlayerMe& me = Profile();
    const std::string before = PlayerModelJson::ToText(*me.Model());
    for (const std::string* bundle : {&body, &text.data}) {
        if (!PlayerCloudSync::ParseCloudData(*bundle)) fuzz::Require(PlayerModelJson::ToText(*me.Model()) == before);
    }
    engine::Engine::Get().Reset();
    return 0;
}
