// The cross-promotion item and dialog: the item's touch through the interface's event path,
// the season texts, and the covers kept per season in the order of the season's list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/dialogs/UIManager.h"
#include "base/net/NetAssetDriver.h"
#include "base/time/CustomDateTimeConverter.h"
#include "base/time/UtcTime.h"
#include "content/providers/QX_RC_Controller.h"
#include "engine/assets/Resources.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RecycledListView.h"
#include "screens/dialogs/GameDialogs.h"
#include "screens/home/DialogCrossPromo.h"
#include "screens/songlist/SongListView.h"
#include "shell/ShellAnalytics.h"
#include "tests/screens/ScreensTestKit.h"

using namespace engine;
using screenstest::Song;

namespace {

// A 2 x 3 PNG.
constexpr char PNG_BYTES[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x03\x08\x06\x00"
    "\x00\x00\xb9\xea\xde\x81\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x84\x19\x30\x18\x00"
    "\xa1\x79\x0b\xf5\x4d\xc4\x9a\x07\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

// 2026-03-10 12:00:00 UTC.
constexpr int64_t NOW_MS = 1773144000000;

// Records the names passed to Event() and ignores the other reports. It claims to be ready from
// the start, so nothing under test has to wait for it.
class RecordingAnalytics : public ShellAnalytics {
public:
    std::vector<std::string> events;
    void Init(std::function<void()> done) override {
        // Calling an empty std::function would throw, so a caller may pass none.
        if (done) done();
    }
    bool Initialized() const override { return true; }
    void FunnelOnceBeforePlayerModel(const std::string&) override {}
    void FunnelOnce(const std::string&) override {}
    void Event(const std::string& name) override { events.push_back(name); }
    void AfterSplashScreen() override {}
    void LoadingStart() override {}
    void LoadingEnd() override {}
};

class CrossPromoTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Resources::SetFolders({TOLVA_TEST_RESOURCES});
        UtcTime::SetNowOverride(NOW_MS);
        // Installed by address: the fixture's member has to outlive its use by the screens.
        ShellAnalytics::Install(&analytics);
        // Keeps each request instead of answering it. No network is touched, and a test decides
        // through Answer() in which order the downloads end and which of them fail.
        NetAssetDriver::SetTransport([this](HttpRequest request, NetAssetDriver::FetchDone done) {
            pending.push_back({request.url, std::move(done)});
        });
        DialogCrossPromo::RegisterTemplate();
        GameDialogs::Ensure();
    }
    // A season around now that ends `endDays` days after today.
    static void SetSeason(const std::string& name, std::vector<std::string> urls, int endDays = 3, bool enable = true) {
        // With now at 10 March 12:00 UTC, the season starts on 28 February 12:00 UTC. The default
        // of 3 days puts its end on 13 March 18:00 UTC.
        const std::string start =
            CustomDateTimeConverter::Format(DateTime::LocalFromUnixMillis(NOW_MS - 10 * DateTime::MILLIS_PER_DAY));
        // The end late on its day, so that a season ending today is still open now.
        const int64_t endMs = NOW_MS + endDays * DateTime::MILLIS_PER_DAY + 6 * 3600 * 1000;
        const std::string end = CustomDateTimeConverter::Format(DateTime::LocalFromUnixMillis(endMs));
        nlohmann::json season = {{"name", name}, {"startAt", start}, {"endAt", end}, {"coverUrls", urls}};
        // json::array keeps the single season as a list of one; bare braces could be read in
        // another way.
        nlohmann::json data = {{"enable", enable}, {"tourPass", nlohmann::json::array({season})}};
        QX_RC_Controller::Instance()->_crossPromo.Read(data.dump());
    }
    // Completes the first request for `url` that is still open. An answered entry stays in
    // `pending` without its callback, so the size of the list counts every request of the test so
    // far.
    void Answer(const std::string& url, bool ok) {
        for (auto& p : pending)
            if (p.url == url && p.done) {
                // The length is passed because the picture contains zero bytes, at which a string
                // made from the bare pointer would end; the 1 taken off is the literal's closing
                // zero. A failure carries a 404 and an empty body.
                NetAssetDriver::FetchResult r{ok ? HttpResult::Success : HttpResult::ProtocolError, ok ? 200 : 404,
                                              ok ? "OK" : "Not Found",
                                              ok ? std::string(PNG_BYTES, sizeof(PNG_BYTES) - 1) : std::string()};
                // The callback is taken out and the entry cleared before the call. The callback
                // may start another download, which can grow `pending` and leave `p` dangling; the
                // return right after it keeps the loop from going on over the changed list.
                auto done = std::move(p.done);
                p.done = nullptr;
                done(r);
                return;
            }
        // Fails the test but lets it run on, so later checks still report.
        ADD_FAILURE() << "no request for " << url;
    }
    // The cast is unchecked and relies on the dialog's name matching its class. A null result
    // stays null, which the tests use to see that the dialog is closed.
    DialogCrossPromo* Dialog() const {
        return static_cast<DialogCrossPromo*>(UIManager::GetOpenDialog(UIDialogName::DialogCrossPromo));
    }

    struct Pending {
        std::string url;
        NetAssetDriver::FetchDone done;
    };
    std::vector<Pending> pending;
    RecordingAnalytics analytics;
};

TEST_F(CrossPromoTest, TheItemOpensTheDialogWhoseButtonOpensTheStorePage) {
    SetSeason("TOUR", {"https://cdn.example/a.png"});
    auto* list = SongListView::Build(root, {0, 0}, {720, 1180}, "List", false);
    std::vector<std::shared_ptr<CfgSong>> songs;
    for (int i = 1; i <= 5; ++i) songs.push_back(Song(i, "Song " + std::to_string(i), "Singer", i));
    SongListView::Data req(songs, true);
    req.showCrossPromo = true;
    list->Show(std::move(req));
    Step(6);
    // Indexes count from 0, so the promotion item is expected in fourth place among the five
    // songs. If that place changes, the click lands on a song and the recorded event is missing.
    ListItem* item = list->ListView()->GetShownItemByItemIndex(3);
    ASSERT_NE(item, nullptr);
    PointerInput::Click(Center(item));
    Step(30);
    DialogCrossPromo* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(analytics.events, (std::vector<std::string>{"touch_cross_promo_item"}));
    EXPECT_EQ(dialog->_txtSeason->text(), "THE TOUR SEASON\nIS NOW OPEN");
    // The season ends 3 days and 6 hours from now; the 6 hours do not add a day.
    EXPECT_EQ(dialog->_txtRemain->text(), "3 DAYS REMAIN");
    Frame("home-cross-promo.png");

    PointerInput::Click(Center(dialog->_btnGetItNow.get()));
    Step();
    // Exactly one page: a single click must not open the store twice.
    ASSERT_EQ(UrlOpener::Opened().size(), 1u);
    EXPECT_EQ(UrlOpener::Opened()[0], "https://store.tolva.example/apps/details?id=com.tolva.tour");
    EXPECT_EQ(analytics.events.back(), "touch_get_it_now");
    PointerInput::Click(Center(dialog->_btnClose.get()));
    Step(20);
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(CrossPromoTest, SeasonTextsAndTheDaysThatRemain) {
    // The number never falls below 1: a season with 6 hours left and one with 1 day and 6 hours
    // left both read "1 DAY REMAIN". From 2 on the word is in the plural.
    const struct {
        int endDays;
        const char* remain;
    } cases[] = {{0, "1 DAY REMAIN"}, {1, "1 DAY REMAIN"}, {2, "2 DAYS REMAIN"}, {9, "9 DAYS REMAIN"}};
    for (const auto& c : cases) {
        SetSeason("SPRING", {"https://cdn.example/a.png"}, c.endDays);
        UIManager::ShowDialog(UIDialogName::DialogCrossPromo);
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(Dialog()->_txtRemain->text(), c.remain) << c.endDays;
        EXPECT_TRUE(Dialog()->_txtRemain->gameObject()->activeSelf());
        UIManager::HideDialog(UIDialogName::DialogCrossPromo);
        // Lets the dialog finish hiding, so that the next round opens it afresh with its own
        // season.
        Step(20);
    }
    // No current season (cross promotion switched off): the coming-season text, no days.
    SetSeason("SPRING", {"https://cdn.example/a.png"}, 3, false);
    UIManager::ShowDialog(UIDialogName::DialogCrossPromo);
    EXPECT_EQ(Dialog()->_txtSeason->text(), "THE NEW SEASON\nIS COMING!");
    EXPECT_FALSE(Dialog()->_txtRemain->gameObject()->activeSelf());
}

TEST_F(CrossPromoTest, CoversStandInTheSeasonsOrderAndGoWhenTheSeasonChanges) {
    SetSeason("SPRING", {"https://cdn.example/a.png", "https://cdn.example/b.png", "", "https://cdn.example/c.png"});
    DialogCrossPromo::Reload();
    DialogCrossPromo::Reload();  // the same season again: no second download
    // Four addresses are listed, but the empty one is skipped: 4 - 1 = 3 requests.
    ASSERT_EQ(pending.size(), 3u);
    // The third arrives first and the second fails: the first and the third, in that order.
    Answer("https://cdn.example/c.png", true);
    Answer("https://cdn.example/a.png", true);
    Answer("https://cdn.example/b.png", false);
    Step();
    std::vector<SpritePtr> covers = DialogCrossPromo::SpriteCovers();
    // The failed download leaves no gap: the covers that did arrive move up, so c.png takes the
    // second place.
    ASSERT_EQ(covers.size(), 2u);
    UIManager::ShowDialog(UIDialogName::DialogCrossPromo);
    DialogCrossPromo* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    // The dialog has three places for two covers, so the last place is left without one.
    ASSERT_EQ(dialog->_songCovers.size(), 3u);
    EXPECT_EQ(dialog->_songCovers[0]->sprite, covers[0]);
    EXPECT_EQ(dialog->_songCovers[1]->sprite, covers[1]);
    EXPECT_EQ(dialog->_songCovers[2]->sprite, nullptr);  // keeps its template look
    NetAssetDriver* driver = NetAssetDriver::Instance();
    SpritePtr a, c;
    // Asks for the same addresses again to learn which sprite belongs to which. This works only
    // because the driver hands back the sprites it already holds within the call: no answer is
    // given and no frame stepped before the comparison.
    driver->DownloadSprite("https://cdn.example/a.png", [&](const SpritePtr& s) { a = s; });
    driver->DownloadSprite("https://cdn.example/c.png", [&](const SpritePtr& s) { c = s; });
    EXPECT_EQ(covers[0], a);
    EXPECT_EQ(covers[1], c);
    UIManager::HideDialog(UIDialogName::DialogCrossPromo);
    Step(20);

    // A new season: the old covers go.
    SetSeason("SUMMER", {"https://cdn.example/d.png", "https://cdn.example/e.png"});
    DialogCrossPromo::Reload();
    EXPECT_TRUE(DialogCrossPromo::SpriteCovers().empty());
    Answer("https://cdn.example/e.png", true);
    // The list holds what has arrived so far, here only e.png. When d.png follows, it goes in
    // front, because the season lists it first.
    EXPECT_EQ(DialogCrossPromo::SpriteCovers().size(), 1u);
    Answer("https://cdn.example/d.png", true);
    covers = DialogCrossPromo::SpriteCovers();
    ASSERT_EQ(covers.size(), 2u);
    SpritePtr d;
    driver->DownloadSprite("https://cdn.example/d.png", [&](const SpritePtr& s) { d = s; });
    EXPECT_EQ(covers[0], d);

    // A cover of the season before that arrives after the change is dropped.
    SetSeason("AUTUMN", {"https://cdn.example/f.png", "https://cdn.example/g.png"});
    DialogCrossPromo::Reload();
    SetSeason("WINTER", {"https://cdn.example/h.png"});
    DialogCrossPromo::Reload();
    // The request of the earlier season is still open after the change and completes normally;
    // only its result must not enter the new season's list.
    Answer("https://cdn.example/f.png", true);
    EXPECT_TRUE(DialogCrossPromo::SpriteCovers().empty());
    Answer("https://cdn.example/h.png", true);
    // The current season's own cover is still accepted after the late one was dropped.
    EXPECT_EQ(DialogCrossPromo::SpriteCovers().size(), 1u);
}

TEST_F(CrossPromoTest, WithoutTheControllerOrWithPromotionOffNothingIsFetched) {
    DialogCrossPromo::Reload();  // no remote configuration controller
    EXPECT_TRUE(pending.empty());
    // The dates of this season are current, so it is the switch alone that keeps the download from
    // starting.
    SetSeason("SPRING", {"https://cdn.example/a.png"}, 3, false);
    DialogCrossPromo::Reload();
    EXPECT_TRUE(pending.empty());
    EXPECT_TRUE(DialogCrossPromo::SpriteCovers().empty());
}

}  // namespace
