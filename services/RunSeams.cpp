/*
 * Turns a RunSeams set into a table of rows that both public functions read: EmptySeams collects
 * the names of the unfilled rows, and InstallRunSeams runs the rows' installers. A debug build
 * checks the whole table before it installs anything, so it never goes on with only part of the
 * set in place.
 */
#include "services/RunSeams.h"

#include <cstdio>
#include <cstdlib>

#include "content/providers/ContentServices.h"
#include "gameplay/seams/PlaySeams.h"
#include "screens/dialogs/ScreenAnalytics.h"
#include "shell/OutsideServiceHooks.h"
#include "shell/ShellAnalytics.h"
#include "shell/cloud/RV_Logout.h"

namespace {

// Each seam once: its name, whether the set fills it, and where it goes.
struct Entry {
    const char* name;
    bool filled;
    // Refers to the set the table was built from, so it must run while that set is alive.
    std::function<void()> install;
};

// The star is Seam's own operator, which gives the stored value and does not follow the pointer,
// so an empty seam passes on a null pointer or an empty function. A member added to RunSeams needs
// a row here: without one it compiles but is neither checked nor installed.
std::vector<Entry> Entries(const RunSeams& s) {
    return {
        {"webBackend", bool(s.webBackend), [&] { WebApi::SetBackend(*s.webBackend); }},
        {"contentAnalytics", bool(s.contentAnalytics), [&] { ContentServices::SetAnalytics(*s.contentAnalytics); }},
        {"contentProfile", bool(s.contentProfile), [&] { ContentServices::SetProfile(*s.contentProfile); }},
        {"playerProgress", bool(s.playerProgress), [&] { PlaySeams::Installed().progress = *s.playerProgress; }},
        {"playNavigation", bool(s.playNavigation), [&] { PlaySeams::Installed().navigation = *s.playNavigation; }},
        {"playDialogs", bool(s.playDialogs), [&] { PlaySeams::Installed().dialogs = *s.playDialogs; }},
        {"playRecommendations", bool(s.playRecommendations),
         [&] { PlaySeams::Installed().recommendations = *s.playRecommendations; }},
        {"playAnalytics", bool(s.playAnalytics), [&] { PlaySeams::Installed().analytics = *s.playAnalytics; }},
        {"shellAnalytics", bool(s.shellAnalytics), [&] { ShellAnalytics::Install(*s.shellAnalytics); }},
        {"retryAdsStart", bool(s.retryAdsStart),
         [&] { OutsideServiceHooks::Installed().retryAdsStart = *s.retryAdsStart; }},
        {"startNotifications", bool(s.startNotifications),
         [&] { OutsideServiceHooks::Installed().startNotifications = *s.startNotifications; }},
        {"checkNotificationReturn", bool(s.checkNotificationReturn),
         [&] { OutsideServiceHooks::Installed().checkNotificationReturn = *s.checkNotificationReturn; }},
        {"requestStoreReview", bool(s.requestStoreReview),
         [&] { OutsideServiceHooks::Installed().requestStoreReview = *s.requestStoreReview; }},
        {"logoutReload", bool(s.logoutReload), [&] { RV_Logout::SetReloadAction(*s.logoutReload); }},
        {"songChooseScreen", bool(s.songChooseScreen),
         [&] { ScreenAnalytics::Installed().songChooseScreen = *s.songChooseScreen; }},
    };
}

}  // namespace

// With only playDialogs and logoutReload empty, the result is those two names in that order.
std::vector<std::string> EmptySeams(const RunSeams& seams) {
    std::vector<std::string> empty;
    for (const Entry& entry : Entries(seams))
        if (!entry.filled) empty.emplace_back(entry.name);
    return empty;
}

void InstallRunSeams(const char* mode, const RunSeams& seams) {
    const std::vector<Entry> entries = Entries(seams);
#ifndef NDEBUG
    for (const Entry& entry : entries) {
        if (entry.filled) continue;
        std::fprintf(stderr, "tolva: the %s run leaves the seam '%s' empty\n", mode, entry.name);
        // abort need not flush open streams, so the line is pushed out first.
        std::fflush(stderr);
        std::abort();
    }
#else
    (void)mode;
#endif
    for (const Entry& entry : entries) entry.install();
}
