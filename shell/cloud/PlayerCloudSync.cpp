/*
 * Keeps the player's records in step with the copy on the backend. A fetch decodes the cloud
 * bundle and merges it with the device records; a push packs both records and sends them. Pushes
 * and account links wait until a fetch has found a readable bundle or learned that there is none,
 * so device data cannot overwrite a cloud copy that was not yet seen. The first accepted push can
 * bring the player a uid and the key kept for it. Answers that arrive after a log-out are dropped
 * by comparing session numbers.
 */
#include "shell/cloud/PlayerCloudSync.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/core/MyDebug.h"
#include "base/files/Encryption.h"
#include "base/net/WebApi.h"
#include "base/settings/GameSettings.h"
#include "common/InGameMessageType.h"
#include "engine/core/Engine.h"
#include "engine/core/Messenger.h"
#include "engine/platform/Services.h"
#include "engine/storage/StoredSettings.h"
#include "shell/GGPlayLogin.h"
#include "shell/PlayerMe.h"
#include "shell/records/PlayerModelJson.h"

namespace {

using Json = nlohmann::ordered_json;

// The device-local members that carry developer toggles: they never come from a bundle.
constexpr const char* kToggleMembers[] = {"IsContentTool", "IsNoAds",     "IsAutoPlay",        "IsShowDebugConsole",
                                          "IsShowNoteId",  "IsChopNotes", "EnableSwitchSwipe", "DisableSongCache"};

// Returns the player only when it is loaded and has both records, so callers can use Model() and
// LocalModel() without testing them.
PlayerMe* Profile() {
    PlayerMe* me = PlayerMe::Instance();
    return me && me->Loaded() && me->Model() && me->LocalModel() ? me : nullptr;
}

// Keeps the order of `into` and appends what it lacks: {1, 2} with {2, 3} becomes {1, 2, 3}.
void UnionInto(std::vector<int32_t>& into, const std::vector<int32_t>& from) {
    for (int32_t id : from)
        if (std::find(into.begin(), into.end(), id) == into.end()) into.push_back(id);
}

}  // namespace

PlayerCloudSync::RunState& PlayerCloudSync::State() {
    static RunState state;
    // The static initialiser runs once, so the reset hook is added a single time however often
    // State() is called.
    static const bool hooked = [] {
        engine::Engine::Get().AddResetHook([] { state = RunState{}; });
        return true;
    }();
    (void)hooked;
    return state;
}

// The letter tells the backend which kind of id follows. An unknown bit gives an empty prefix, and
// LinkWithSocial then sends nothing.
std::string PlayerCloudSync::LinkPrefix(int bit) {
    switch (bit) {
        case static_cast<int>(LinkedAccountBit::DeviceID):
            return "d=";
        case static_cast<int>(LinkedAccountBit::GooglePlay):
            return "p=";
        case static_cast<int>(LinkedAccountBit::Apple):
            return "a=";
        case static_cast<int>(LinkedAccountBit::Gmail):
            return "g=";
        default:
            return "";
    }
}

void PlayerCloudSync::Install() {
    if (PlayerMe* me = PlayerMe::Instance()) me->SetCloudPush([] { PushDataToServer(); });
    WebApi::SetPlayerKeySource([] { return PlayerKey(); });
}

// Looks for the key on the device first, then in the data the games service keeps for the account.
// A kept entry counts only when its uid is the current one, and it is then stored on the device
// for later calls. The result is empty when neither place has a key for this player.
std::string PlayerCloudSync::PlayerKey() {
    PlayerMe* me = PlayerMe::Instance();
    const std::string uid = me ? me->UID() : std::string();
    if (!uid.empty()) {
        std::string key = engine::StoredSettings::GetString(PLAYER_KEY_PREFIX + uid);
        if (!key.empty()) return key;
    }
    std::string keptUid, keptKey;
    if (!WebApi::SplitSignUpAnswer(engine::Services::SignIn().AccountData(ACCOUNT_DATA_NAME), keptUid, keptKey))
        return {};
    if (uid.empty()) return keptKey;  // the account's copy is fetched with it, and brings the uid
    if (keptUid != uid) return {};
    engine::StoredSettings::SetString(PLAYER_KEY_PREFIX + uid, keptKey);
    return keptKey;
}

// Stores "uid:key" in one string, the form SplitSignUpAnswer takes apart in PlayerKey. Nothing is
// kept unless the player is logged in to the games service.
void PlayerCloudSync::KeepWithGamesService(const std::string& uid, const std::string& key) {
    if (uid.empty() || key.empty() || !GGPlayLogin::IsInstanceValid() || !GGPlayLogin::Instance()->Logged()) return;
    if (!engine::Services::SignIn().SetAccountData(ACCOUNT_DATA_NAME, uid + ":" + key))
        MyDebug::LogWarning("The games service keeps no data for the account; a new device starts a new player");
}

// The kept entry may belong to another uid, so it is cleared only when the uid matches.
void PlayerCloudSync::ForgetAtGamesService(const std::string& uid) {
    std::string keptUid, keptKey;
    if (WebApi::SplitSignUpAnswer(engine::Services::SignIn().AccountData(ACCOUNT_DATA_NAME), keptUid, keptKey) &&
        keptUid == uid) {
        engine::Services::SignIn().SetAccountData(ACCOUNT_DATA_NAME, "");
    }
}

// The most specific identity wins: the uid, then the games service account, then the device.
std::string PlayerCloudSync::GetAndroidPrefix() {
    PlayerMe* me = PlayerMe::Instance();
    const std::string uid = me ? me->UID() : std::string();
    if (!uid.empty()) return "u=" + uid;
    if (GGPlayLogin::IsInstanceValid() && GGPlayLogin::Instance()->Logged())
        return "p=" + GGPlayLogin::Instance()->GetUserId();
    return "d=" + GameSettings::DeviceID();
}

// Answers "do_nothing" when a fetch was already made, "new_user" when the backend has no copy,
// "merged" when the bundle was taken, "failed" for an unusable answer and "error" when the request
// fails.
void PlayerCloudSync::FetchCloudData(bool forceFetch, const std::string& forcePrefix,
                                     std::function<void(const std::string&)> callback) {
    auto answer = [callback](const std::string& outcome) {
        if (callback) callback(outcome);
    };
    RunState& state = State();
    if (state.fetchedCloudData && !forceFetch) return answer("do_nothing");
    // Set before the request goes out, so a second call while it is under way does not fetch
    // again. It stays set after a failure too; only forceFetch or a log-out allows another fetch.
    state.fetchedCloudData = true;
    const std::string prefix = !forcePrefix.empty() ? forcePrefix : GetAndroidPrefix();
    WebApi::GetWeb2Player(
        prefix,
        [answer, session = state.session](const ApiGetStringResponse& response) {
            // Logged out since: this is the copy of the player before, not of the one now.
            if (State().session != session) return answer("failed");
            const std::string& data = response.data;
            if (data.empty() || data == "failed") return answer("failed");
            if (data == "not_exist") {
                // With no cloud copy there is nothing a push could overwrite, so pushing is
                // allowed from here on.
                State().isRefreshDataInThisSession = true;
                return answer("new_user");
            }
            answer(ParseCloudData(data) ? "merged" : "failed");
        },
        [answer](const ApiGetStringResponse&) { answer("error"); });
}

// Both records are built completely before either is handed on, so a bundle that fails at any
// point leaves the device records untouched.
bool PlayerCloudSync::ParseCloudData(const std::string& receivedData) {
    const auto bytes = Encryption::Base64Decode(receivedData);
    if (!bytes) {
        MyDebug::Error2("The cloud bundle is no Base64; the device records stay as they are");
        return false;
    }
    // With exceptions turned off, bad text gives a discarded value, which is no object and is
    // refused by the next test.
    const Json bundle = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!bundle.is_object() || !bundle.contains("model") || !bundle["model"].is_object() ||
        !bundle.contains("localModel") || !bundle["localModel"].is_object()) {
        MyDebug::Error2("The cloud bundle is no player bundle; the device records stay as they are");
        return false;
    }
    auto model = std::make_unique<PlayerModel>();
    std::vector<std::string> problems;
    if (!PlayerModelJson::FromJson(bundle["model"], *model, problems)) return false;
    // Unreadable single members do not refuse the record; they are logged and the rest is used.
    if (!problems.empty()) MyDebug::LogWarning("The cloud player record has unreadable members: " + problems.front());

    // The developer toggles stay device-local: the bundle's are not read at all (reading
    // them would also switch the debug console).
    Json local = bundle["localModel"];
    local.erase("4");
    for (const char* member : kToggleMembers) local.erase(member);
    auto localModel = std::make_unique<PlayerLocalModel>();
    if (!PlayerLocalModel::FromJson(local, *localModel)) return false;

    // Must come before the merge, because the merge ends by linking accounts and LinkWithSocial
    // does nothing while this is false.
    State().isRefreshDataInThisSession = true;
    ParseCloudData(std::move(model), std::move(localModel));
    return true;
}

void PlayerCloudSync::ParseCloudData(std::unique_ptr<PlayerModel> rModel,
                                     std::unique_ptr<PlayerLocalModel> rLocalModel) {
    PlayerMe* me = Profile();
    if (!me || !rModel || !rLocalModel) return;
    // Compared before the merge below replaces the device's model and its save time. If the device
    // saved at 100 and the cloud at 200, the cloud's local record is taken, with the device's
    // devMode kept; the other way round the device keeps its own.
    if (me->Model()->lastSaveTime < rModel->lastSaveTime) {
        rLocalModel->devMode = me->LocalModel()->devMode;
        if (rLocalModel->uid.empty()) rLocalModel->uid = me->LocalModel()->uid;
        rLocalModel->ForceSaveAfterAMomentAllFields();
        me->SetLocalModel(std::move(rLocalModel));
    }
    // An equal nonce leaves the device's model as it is, with no merge and no push from here.
    if (rModel->nonce != me->Model()->nonce) MergeLocalIntoCloud(std::move(rModel));
    // The device-local record is stored under keys formed with the uid: it follows the
    // player's uid, or the next start would not find it.
    if (!me->UID().empty() && me->LocalModel()->uid != me->UID()) {
        me->LocalModel()->uid = me->UID();
        me->LocalModel()->ForceSaveAfterAMomentAllFields();
    }
    LinkToAvailableSocialAccounts();
}

// Fills the cloud record with what the device has beyond it, then makes it the player's model. The
// result goes back to the server after a delay, so both sides end up with the merged data.
void PlayerCloudSync::MergeLocalIntoCloud(std::unique_ptr<PlayerModel> rModel) {
    PlayerMe* me = Profile();
    if (!me || !rModel) return;
    // A copy, because SetModel replaces the record it comes from while the song stats are still to
    // be read.
    const PlayerModel local = *me->Model();
    const bool localIsNewer = local.lastSaveTime > rModel->lastSaveTime;
    PlayerModel& cloud = *rModel;
    if ((!cloud.uid || cloud.uid->empty()) && local.uid && !local.uid->empty()) cloud.uid = local.uid;

    // Settings: the copy saved last.
    if (localIsNewer) {
        cloud.vibration = local.vibration;
        cloud.musicVolume = local.musicVolume;
        cloud.sfxVolume = local.sfxVolume;
        cloud.newSongNotifyType = local.newSongNotifyType;
        cloud.rated = local.rated;
        cloud.requestedNotify = local.requestedNotify;
    }
    // Counters and progress: the larger.
    cloud.startedCount = std::max(cloud.startedCount, local.startedCount);
    // The larger value and not the sum: 10 and 12 give 12, so merging the same play history again
    // does not inflate it.
    cloud.endedCount = std::max(cloud.endedCount, local.endedCount);
    cloud.finishedCount = std::max(cloud.finishedCount, local.finishedCount);
    cloud.win = std::max(cloud.win, local.win);
    cloud.sequenceTutorialStep = std::max(cloud.sequenceTutorialStep, local.sequenceTutorialStep);
    cloud.isShowedSwipeANoteTutorial = cloud.isShowedSwipeANoteTutorial || local.isShowedSwipeANoteTutorial;
    // A bit set on either side stays set: 1 and 2 give 3.
    cloud.linkedAccounts |= local.linkedAccounts;
    // Taken from the device whichever copy is newer.
    cloud.opaque21 = local.opaque21;
    if ((!cloud.nickName || cloud.nickName->empty()) && local.nickName && !local.nickName->empty())
        cloud.nickName = local.nickName;
    UnionInto(cloud.favoriteSongs, local.favoriteSongs);

    const size_t songsBefore = cloud.mySongs.size();
    UnionInto(cloud.mySongs, local.mySongs);
    // Counted before the record is moved away; `cloud` is not used after that.
    bool gotNew = cloud.mySongs.size() != songsBefore;
    me->SetModel(std::move(rModel));
    me->Model()->SaveAfterAMoment();
    // The stats are added through the player, so the merged model has to be in place first. Any
    // stat reported as new counts as a new song, and the message below is sent once for all of
    // them.
    for (const auto& stat : local.songStats)
        if (stat && me->UpsertSongStat(*stat, false)) gotNew = true;
    me->PushDataToServerAfterSeconds(PlayerMe::PUSH_DELAY);
    if (gotNew) engine::Messenger::Send(InGameMessageType::GOT_NEW_SONG);
}

std::string PlayerCloudSync::PackWeb2PlayerData() {
    PlayerMe* me = Profile();
    if (!me) return {};
    Json bundle = Json::object();
    bundle["localModel"] = me->LocalModel()->ToJson();
    bundle["model"] = PlayerModelJson::ToJson(*me->Model());
    // Bytes that are not valid UTF-8 are replaced; the default handler would throw on them.
    const std::string text = bundle.dump(-1, ' ', false, Json::error_handler_t::replace);
    return Encryption::Base64Encode(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Sends nothing before a fetch has opened the way, when the records are not ready, or when the
// bundle equals the last one sent.
void PlayerCloudSync::PushDataToServer() {
    RunState& state = State();
    if (!state.isRefreshDataInThisSession) return;
    const std::string prefix = GetAndroidPrefix();
    const std::string bundle = PackWeb2PlayerData();
    if (bundle.empty() || bundle == state.lastSentData) return;
    // Remembered when sent and not when answered, so a second call during the request does not
    // repeat it.
    state.lastSentData = bundle;
    WebApi::SetWeb2Player(
        prefix, bundle,
        [session = state.session](const ApiGetStringResponse& response) {
            // Logged out since: the uid handed out belongs to the player before.
            if (State().session != session) return;
            PlayerMe* me = Profile();
            // A uid is taken only by a player that still has none; for the others the answer needs
            // no further work.
            if (!me || !me->UID().empty()) return;
            std::string uid, key;
            // The answer is either a uid with its key, or a uid alone, for which no key is stored.
            // Anything else leaves the player without a uid.
            if (WebApi::SplitSignUpAnswer(response.data, uid, key)) {
                // The key first: the uid is only taken with the key that signs its requests.
                if (!engine::StoredSettings::SetString(PLAYER_KEY_PREFIX + uid, key)) {
                    MyDebug::Error2("The player's key could not be stored; the uid is not taken");
                    return;
                }
                KeepWithGamesService(uid, key);
            } else if (WebApi::IsWellFormedUid(response.data)) {
                uid = response.data;
            } else {
                if (!response.data.empty() && response.data != "failed")
                    MyDebug::LogWarning("The backend answered a push with no valid uid; it is not taken");
                return;
            }
            me->SetUID(uid);
            me->Model()->SaveAfterAMoment();
            // The local record is stored under keys formed with the uid, so all its fields are
            // written again.
            me->LocalModel()->ForceSaveAfterAMomentAllFields();
        },
        [](const ApiGetStringResponse&) { MyDebug::Error2("Sync data to server error"); });
}

// Starts at most one link per call. The games service account goes first, and the device id is
// linked by a later call once that one is marked.
void PlayerCloudSync::LinkToAvailableSocialAccounts() {
    PlayerMe* me = Profile();
    if (!me || me->UID().empty()) return;
    if (!me->IsLinkedAccount(static_cast<int>(LinkedAccountBit::GooglePlay)) && GGPlayLogin::IsInstanceValid() &&
        GGPlayLogin::Instance()->Logged()) {
        LinkWithSocial(static_cast<int>(LinkedAccountBit::GooglePlay), GGPlayLogin::Instance()->GetUserId());
        return;
    }
    if (!me->IsLinkedAccount(static_cast<int>(LinkedAccountBit::DeviceID)))
        LinkWithSocial(static_cast<int>(LinkedAccountBit::DeviceID), GameSettings::DeviceID());
}

void PlayerCloudSync::LinkWithSocial(int linkAccountBit, const std::string& socialId) {
    PlayerMe* me = Profile();
    if (!State().isRefreshDataInThisSession || !me || me->UID().empty()) return;
    const std::string prefix = LinkPrefix(linkAccountBit);
    if (prefix.empty()) return;
    WebApi::LinkWithSocialAccount(
        prefix + socialId, me->UID(),
        [linkAccountBit, session = State().session](const ApiGetStringResponse& response) {
            if (State().session != session) return;
            // An account that is already linked counts like a fresh link, so the bit is set and
            // later calls do not ask again.
            if (response.data != "already-linked" && response.data != "success") return;
            PlayerMe* p = Profile();
            if (!p) return;
            p->AddLinkedAccount(linkAccountBit);
            // The key may have been received before the player logged in to the games service,
            // when it could not be kept there, so it is offered again now.
            if (linkAccountBit == static_cast<int>(LinkedAccountBit::GooglePlay))
                KeepWithGamesService(p->UID(), PlayerKey());
        },
        [](const ApiGetStringResponse&) { MyDebug::Error2("link error"); });
}

void PlayerCloudSync::LogOut() {
    // The next player starts as a run's first does: its cloud copy is fetched again, and
    // nothing is pushed for it before that fetch has answered.
    RunState& state = State();
    state.lastSentData.clear();
    state.fetchedCloudData = false;
    state.isRefreshDataInThisSession = false;
    // Requests under way captured the old number. A fetch sent in session 0 that answers in
    // session 1 reports "failed", and a late push or link answer is ignored.
    ++state.session;
}
