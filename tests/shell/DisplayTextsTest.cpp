/*
 * Checks the texts the interface shows and the language and sign-in rules behind them. Name
 * lookups and name cutting are plain functions run over tables of inputs, with edges and unknown
 * values in the same table as the usual ones. The language and sign-in tests are sequences
 * instead: they change state shared through PlayerMe and the engine step by step, so the order of
 * their lines matters.
 */
#include <gtest/gtest.h>

#include "common/InGameMessageType.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/platform/Device.h"
#include "engine/platform/LocalSignIn.h"
#include "engine/platform/Services.h"
#include "shell/GGPlayLogin.h"
#include "shell/LanguageLogic.h"
#include "shell/LocalizationHelper.h"
#include "shell/PlayerMe.h"
#include "shell/ShortSongName.h"
#include "tests/shell/ShellTestKit.h"

namespace {

class DisplayTexts : public shelltest::RecordsFixture {};

}  // namespace

TEST_F(DisplayTexts, StageNames) {
    // Stages 1 to 3 show one more than their number, 0, 4 and 5 have names of their own, and a
    // number outside 0 to 5 is shown as it is: 3 gives Stage 4, but 6 gives Stage 6.
    const std::pair<int, const char*> cases[] = {{0, "Intro"},   {1, "Stage 2"},     {2, "Stage 3"},
                                                 {3, "Stage 4"}, {4, "Final Stage"}, {5, "Song Complete"},
                                                 {6, "Stage 6"}, {-1, "Stage -1"},   {100, "Stage 100"}};
    for (const auto& [stage, text] : cases) EXPECT_EQ(LocalizationHelper::GetStageName(stage), text) << stage;
}

TEST_F(DisplayTexts, GenreAndDifficultyNames) {
    struct Case {
        int genre;
        const char* name;
        const char* shortName;
    };
    // Numbers with no genre, whether gaps (10, 13) or outside the range (0, 17, -3), give empty
    // texts. The short name differs from the full one for 1, 6 and 16 alone.
    const Case cases[] = {
        {1, "Latest Hits", "Latest"},
        {2, "Dances", "Dances"},
        {3, "Rock", "Rock"},
        {4, "Pop", "Pop"},
        {5, "Hard", "Hard"},
        {6, "Alternative", "Alt."},
        {7, "Extreme", "Extreme"},
        {8, "HipHop", "HipHop"},
        {9, "Favorite", "Favorite"},
        {10, "", ""},
        {11, "KPop", "KPop"},
        {12, "Funk", "Funk"},
        {13, "", ""},
        {14, "Classical", "Classical"},
        {15, "Country", "Country"},
        {16, "New Release", "New"},
        {0, "", ""},
        {17, "", ""},
        {-3, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalizationHelper::GenreName(static_cast<Genre>(c.genre)), c.name) << c.genre;
        EXPECT_EQ(LocalizationHelper::GenreNameShort(static_cast<Genre>(c.genre)), c.shortName) << c.genre;
    }
    // Values outside 1 to 3 give an empty text.
    const std::pair<int, const char*> difficulties[] = {{1, "NORMAL"}, {2, "HARD"}, {3, "EXTREME"},
                                                        {0, ""},       {4, ""},     {-1, ""}};
    for (const auto& [d, text] : difficulties)
        EXPECT_EQ(LocalizationHelper::SongDifficult(static_cast<Difficulty>(d)), text) << d;
}

TEST_F(DisplayTexts, TextFillsEveryPlaceholder) {
    EXPECT_EQ(LocalizationHelper::Text("Stage {0}", "3"), "Stage 3");
    EXPECT_EQ(LocalizationHelper::Text("{0}-{0}", "ab"), "ab-ab");
    EXPECT_EQ(LocalizationHelper::Text("no placeholder", "x"), "no placeholder");
    EXPECT_EQ(LocalizationHelper::Text("{0}", "{0}"), "{0}");  // the parameter is not read again
    EXPECT_EQ(LocalizationHelper::Text("Score"), "Score");
}

TEST_F(DisplayTexts, ShortSongNamesCutWholeCharacters) {
    const std::string thirty(30, 'a');
    struct Case {
        std::string name;
        int length;
        bool tablet;
        std::string expected;
    };
    const std::string e = "\xC3\xA9";              // é, 2 bytes
    const std::string note = "\xE2\x99\xAA";       // ♪, 3 bytes
    const std::string smile = "\xF0\x9F\x98\x80";  // 4 bytes
    // The limit counts characters, not bytes, and the dots come on top of it: 30 letters cut to 26
    // make 29. A tablet's limit is one and a half times as long, rounded down, so 19 gives 28. A
    // name exactly at the limit stays whole. In the last case each byte of the unfinished sequence
    // counts as a character, so four are cut to three. One literal is in two pieces because its c
    // and d would otherwise be read as part of the hex escape.
    const Case cases[] = {
        {thirty, 26, false, std::string(26, 'a') + "..."},
        {thirty, 26, true, thirty},  // 39 on a tablet
        {thirty, 30, false, thirty},
        {thirty, 20, true, thirty},  // 30 on a tablet
        {thirty, 19, true, std::string(28, 'a') + "..."},
        {"", 5, false, ""},
        {"abc", 0, false, "..."},
        {e + e + e + e, 3, false, e + e + e + "..."},
        {"a" + note + smile + "b", 2, false, "a" + note + "..."},
        {"a" + note + smile + "b", 3, false, "a" + note + smile + "..."},
        {"a" + note + smile + "b", 4, false, "a" + note + smile + "b"},
        // A stray byte counts as one character and is never split from its neighbours.
        {"ab\xFF"
         "cd",
         3, false, "ab\xFF..."},
        {"ab\xE2\x99", 3, false, "ab\xE2..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortSongName::TrimWithLength(c.name, c.length, c.tablet), c.expected) << c.name << " " << c.length;
    // A name of 18 characters still fits the home song box uncut.
    EXPECT_EQ(ShortSongName::InHomeSongBox(std::string(18, 'x')), std::string(18, 'x'));
}

TEST_F(DisplayTexts, LanguageRules) {
    for (const auto& [in, out] : std::vector<std::pair<std::string, std::string>>{{"Chinese", "Chinese"},
                                                                                  {"Japanese", "Japanese"},
                                                                                  {"English", "English"},
                                                                                  {"French", "English"},
                                                                                  {"", "English"}})
        EXPECT_EQ(LanguageLogic::CheckValidLanguage(in), out);
    EXPECT_EQ(LanguageLogic::FindLanguageFromCountryCode("CN"), "Chinese");
    EXPECT_EQ(LanguageLogic::FindLanguageFromCountryCode("JP"), "Japanese");
    // Country codes are matched by case, so the lower-case one falls back to English.
    EXPECT_EQ(LanguageLogic::FindLanguageFromCountryCode("cn"), "English");
    // SetLanguage below takes the same indexes; an unknown name gets 0.
    EXPECT_EQ(LanguageLogic::GetLanguageIndex("Chinese"), 2);
    EXPECT_EQ(LanguageLogic::GetLanguageIndex("Japanese"), 1);
    EXPECT_EQ(LanguageLogic::GetLanguageIndex("Klingon"), 0);

    // The location record of a run is empty until the region set-up.
    EXPECT_EQ(PlayerMe::LocationData().CountryCode(), "");
    EXPECT_FALSE(LanguageLogic::NeedCheckBadWords());
    engine::Device::SetSystemLanguage("Japanese");
    LanguageLogic::DetectLanguage();
    EXPECT_EQ(PlayerMe::LocationData().Language(), "Japanese");
    LanguageLogic::SetLanguage(2);
    EXPECT_EQ(PlayerMe::LocationData().Language(), "Chinese");
    // 7 is beyond the indexes 0 to 2 seen above. The call is still accepted, and the word check,
    // off for the empty record, is on afterwards.
    LanguageLogic::SetLanguage(7);
    EXPECT_TRUE(LanguageLogic::NeedCheckBadWords());
    // Sets the language along with the country: JP gives Japanese, whichever language was set
    // before.
    LanguageLogic::SetRegion("JP", "Japan");
    EXPECT_EQ(PlayerMe::LocationData().ToString(), "language=Japanese, country=Japan, code=JP");
    // Engine reset gives the next run an empty record again.
    engine::Engine::Get().Reset();
    EXPECT_EQ(PlayerMe::LocationData().Language(), "");
}

TEST_F(DisplayTexts, GamesServiceSignIn) {
    auto signIn = std::make_shared<engine::LocalSignIn>();
    // With nobody signed in the automatic attempt fails, while a manual one gets manualAnswer.
    signIn->signedIn = false;
    signIn->manualAnswer = engine::SignInStatus::Success;
    // Put in place before Instance() makes the login, whose automatic attempt needs no call from
    // the test.
    engine::Services::SetSignIn(signIn);
    int connected = 0;
    engine::Messenger::AddListener(InGameMessageType::CONNECTED_WITH_GOOGLE_PLAY,
                                   [&](const std::any&) { ++connected; });
    GGPlayLogin* login = GGPlayLogin::Instance();
    engine::Engine::Get().StepSeconds(0.5f);  // the automatic sign-in fails
    EXPECT_FALSE(login->Logged());
    EXPECT_EQ(connected, 0);
    EXPECT_EQ(login->GetUserId(), "");
    login->ManuallyAuthenticate();
    engine::Engine::Get().StepSeconds(0.5f);
    EXPECT_TRUE(login->Logged());
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(login->GetUserId(), "local-player-0001");
    EXPECT_EQ(login->GetUserDisplayName(), "Local Player");
    // An answer that arrives after the component is gone reaches nothing.
    login->ManuallyAuthenticate();
    engine::Object::Destroy(login->gameObject());
    // The first manual sign-in had its answer within the same 0.5 s, so a stray one would have
    // raised the count by now.
    engine::Engine::Get().StepSeconds(0.5f);
    EXPECT_EQ(connected, 1);
}
