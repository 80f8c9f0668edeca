#pragma once
// Every seam that the layers below the services read and a run of the game fills at its start,
// named in one struct. A run mode builds the whole set in one initializer and installs it once
// (InstallRunSeams) before its first frame:
//
//     InstallRunSeams("tour", OnlineServices::GameSeams(&ScreenPlayDialogs::Shared()));
//
// No member has a default: an initializer that leaves one out does not compile, and one that
// fills a member with nothing (a null pointer, an empty function) ends the start of a debug
// build with a line naming that seam. Each seam's owner puts it back to empty with
// Engine::Reset, beside the seam itself.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/net/WebApi.h"

class ContentAnalytics;
class ContentPlayerProfile;
class PlayerProgress;
class PlayNavigation;
class PlayDialogs;
class PlayRecommendations;
class PlayAnalytics;
class ShellAnalytics;

// One seam's value. It has no default: whoever builds a set names it.
template <typename T>
class Seam {
public:
    Seam() = delete;
    template <typename U>
    requires std::constructible_from<T, U&&> Seam(U&& value)
        : _value(std::forward<U>(value)) {}  // NOLINT(google-explicit-constructor)

    const T& operator*() const { return _value; }
    // False for a null pointer or an empty function.
    explicit operator bool() const { return static_cast<bool>(_value); }

private:
    T _value;
};

struct RunSeams {
    // base/net: the web API facade's backend client.
    Seam<std::shared_ptr<WebApi::Backend>> webBackend;
    // content: the catalogue's analytics and the player profile it reads.
    Seam<ContentAnalytics*> contentAnalytics;
    Seam<ContentPlayerProfile*> contentProfile;
    // gameplay: what a play reaches above it.
    Seam<PlayerProgress*> playerProgress;
    Seam<PlayNavigation*> playNavigation;
    Seam<PlayDialogs*> playDialogs;
    Seam<PlayRecommendations*> playRecommendations;
    Seam<PlayAnalytics*> playAnalytics;
    // shell: the scenes' analytics, what they ask of the outside services, and the log-out's
    // reload of the game.
    Seam<ShellAnalytics*> shellAnalytics;
    Seam<std::function<void()>> retryAdsStart;
    Seam<std::function<void()>> startNotifications;
    Seam<std::function<void()>> checkNotificationReturn;
    Seam<std::function<void(std::function<void()> onShown)>> requestStoreReview;
    Seam<std::function<void()>> logoutReload;
    // screens: the analytics events they send with values of their own.
    Seam<std::function<void(int32_t songId, int32_t index)>> songChooseScreen;
};

// The names of the seams `seams` leaves empty, in the order of the struct.
std::vector<std::string> EmptySeams(const RunSeams& seams);

// Installs every seam of `seams` for the run `mode` ("window", "tour", ...). With a seam left
// empty a debug build ends here, naming the mode and the seam on standard error; a release
// build installs the empty seam, which its owner answers with its stand-in.
void InstallRunSeams(const char* mode, const RunSeams& seams);
