#pragma once
// The profile's cloud copy: packs the player record and the device-local record into the
// cloud bundle (Base64 of {"localModel": ..., "model": ...}), fetches it once per run and
// merges it with the records on the device, pushes the records after changes (the profile
// service's push timer coalesces a burst into one push), lets the backend hand out the uid
// and links the device and games-service accounts to it.
//
// A merge never loses what either side has: owned songs and favourites are the union, each
// song keeps its better result, counters and the tutorial step keep the larger value, linked
// accounts add up, and the settings come from the copy saved last. The developer toggles
// stay those of the device. A bundle that does not decode changes nothing and enables no
// push. Only a well-formed uid from the backend becomes the player's uid.
//
// The backend hands a new player its own key with the uid, in the answer of the push that
// made the player. The key is kept in the stored settings beside the player record, under
// PLAYER_KEY_PREFIX + uid, never in a log and never in the bundle; every request of the player
// is signed with it (WebApi::GetToken), and a log-out deletes it with the other settings.
// While the games service is signed in, uid and key are also kept with the games-service
// account (the service's account data, ACCOUNT_DATA_NAME): whoever signs in to that account
// later, on a new device or after a log-out, signs with that key and so gets the account's
// copy back. Nothing else reaches it: the shipped files and the ids alone give no key.
//
// Install() connects the sync to the profile service (its push); everything runs on the
// main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class PlayerModel;
class PlayerLocalModel;
class PlayerMe;

class PlayerCloudSync {
public:
    // Link prefixes by LinkedAccountBit; empty for a bit that has none.
    static std::string LinkPrefix(int linkAccountBit);

    static constexpr const char* PLAYER_KEY_PREFIX = "TOLVA-QX-2025-KEY.";
    // uid + ":" + key, as the backend's sign-up answer has them.
    static constexpr const char* ACCOUNT_DATA_NAME = "tolva.backend-player";

    // Makes the profile service's pushes go to the backend, signed with the player's key.
    static void Install();
    // The key of the player's uid: the stored one, else the one the games service keeps for
    // the signed-in account (for the player's uid, or while the player has none yet); empty
    // when there is none.
    static std::string PlayerKey();
    // Keeps uid and key with the signed-in games-service account (nothing when not signed in).
    static void KeepWithGamesService(const std::string& uid, const std::string& key);
    // Forgets what the games service keeps for the uid (its account was deleted).
    static void ForgetAtGamesService(const std::string& uid);

    // "do_nothing", "failed", "new_user", "merged" or "error" reach the callback.
    static void FetchCloudData(bool forceFetch = false, const std::string& forcePrefix = "",
                               std::function<void(const std::string&)> callback = {});
    // Unpacks and applies a bundle; false (and nothing changed) when it does not decode.
    static bool ParseCloudData(const std::string& receivedData);
    static void ParseCloudData(std::unique_ptr<PlayerModel> rModel, std::unique_ptr<PlayerLocalModel> rLocalModel);
    static void MergeLocalIntoCloud(std::unique_ptr<PlayerModel> rModel);
    static std::string PackWeb2PlayerData();
    static void PushDataToServer();
    static void LinkToAvailableSocialAccounts();
    static void LinkWithSocial(int linkAccountBit, const std::string& socialId);
    // "u=" + uid, else "p=" + the games-service id when signed in, else "d=" + the device id.
    static std::string GetAndroidPrefix();
    static std::string GetLoginPrefix() { return GetAndroidPrefix(); }
    // Forgets the player: the last sent bundle, the fetch of this run and the pushes it
    // enabled. Answers to exchanges started before are dropped.
    static void LogOut();

    static bool IsRefreshDataInThisSession() { return State().isRefreshDataInThisSession; }
    static const std::string& LastSentData() { return State().lastSentData; }

private:
    struct RunState {
        bool isRefreshDataInThisSession = false;
        bool fetchedCloudData = false;
        std::string lastSentData;
        // Changes at log-out: an answer to an exchange of the player before is dropped.
        uint64_t session = 0;
    };
    // Per run: Engine::Reset (a new run in tests) starts it afresh.
    static RunState& State();
};
