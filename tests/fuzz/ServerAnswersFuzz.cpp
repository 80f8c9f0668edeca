// The game's reading of what the backend answers, on any body: the envelope into each response
// record (as ApiManager reads every answer, whatever its status), the sign-up answer (uid and
// key), the cloud bundle applied to a loaded profile, and the remote values (fetched, made
// active and read by the remote-values controller). No crash, no sanitizer report; a bundle
// that is refused leaves the player record as it was.
#include <fstream>
#include <string>

#include "base/net/WebApi.h"
#include "content/providers/QX_RC_Controller.h"
#include "engine/core/Engine.h"
#include "engine/platform/LocalRemoteConfig.h"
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
    // The record is compared with what it was just before each bundle: the first bundle may be
    // taken, and then the second is refused against the record the first one left.
    PlayerMe& me = Profile();
    const std::string* bundles[] = {&body, &text.data};
    for (const std::string* bundle : bundles) {
        const std::string before = PlayerModelJson::ToText(*me.Model());
        if (!PlayerCloudSync::ParseCloudData(*bundle)) fuzz::Require(PlayerModelJson::ToText(*me.Model()) == before);
    }

    // The remote values, from a file as the backend's answer, never from the cache.
    const auto source = engine::Storage::WritableFolder() / "remote-values.json";
    std::ofstream(source, std::ios::binary | std::ios::trunc) << body;
    engine::LocalRemoteConfig values;
    values.answerDelay = 0;
    values.SetSourceFile(source);
    bool fetched = false;
    values.FetchAsync(0, [&](bool) { fetched = true; });
    engine::Engine::Get().StepFrames(2, 1.0f / 60.0f);
    fuzz::Require(fetched);
    values.ActivateAsync({});
    for (const std::string& name : values.Keys()) (void)values.GetValue(name).text;
    if (QX_RC_Controller* controller = QX_RC_Controller::Instance()) controller->InitializeAfterRemoteConfig(values);

    engine::Engine::Get().Reset();
    return 0;
}
