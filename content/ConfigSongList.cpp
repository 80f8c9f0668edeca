/*
 * Fills a song catalogue from CSV text, the embedded resource or a download, and looks songs up by
 * ID. Each source ends in SetRecords, which swaps in the new records and rebuilds the two
 * sub-lists. Downloads hold a weak token of the list, so an answer that outlives it touches
 * nothing.
 */
#include "content/ConfigSongList.h"

#include "content/CsvCfgSongListMapping.h"
#include "content/NetworkGetHelper.h"

ConfigSongList::ConfigSongList(std::string_view data) {
    Parse(data);
}

ConfigSongList::~ConfigSongList() {
    alive.reset();
}

// The sub-lists share the song objects with _records, so a change to a song shows in both. An
// empty vector also counts as filled.
void ConfigSongList::SetRecords(std::vector<SongPtr> records) {
    _records = std::move(records);
    filled = true;
    standardRecords.clear();
    deluxeRecords.clear();
    for (const SongPtr& song : _records) (song->IsDeluxe ? deluxeRecords : standardRecords).push_back(song);
}

void ConfigSongList::Parse(std::string_view data) {
    SetRecords(CsvCfgSongListMapping::Parse(data));
}

void ConfigSongList::LoadFromResources() {
    SetRecords(CsvCfgSongListMapping::ReadFromResources());
}

void ConfigSongList::DownloadFromInternet(const std::string& url, std::function<void(bool)> OnCompleted) {
    DownloadFromInternet2(url, [OnCompleted = std::move(OnCompleted)](bool ok, std::optional<std::string>) {
        if (OnCompleted) OnCompleted(ok);
    });
}

void ConfigSongList::DownloadFromInternet(const SongListRequest& request, std::function<void(bool)> OnCompleted) {
    std::weak_ptr<bool> token = alive;
    // Both handlers need the one callback, so it sits behind a shared pointer.
    auto done = std::make_shared<std::function<void(bool)>>(std::move(OnCompleted));
    NetworkGetHelper::SendGetRequest(
        request,
        [this, token, done](const std::string& text) {
            // Must come before any use of this, which dangles once the list is destroyed.
            if (token.expired()) return;
            Parse(text);
            if (*done) (*done)(true);
        },
        [token, done]() {
            if (token.expired()) return;
            if (*done) (*done)(false);
        });
}

void ConfigSongList::DownloadFromInternet2(const std::string& url,
                                           std::function<void(bool, std::optional<std::string>)> OnCompleted) {
    std::weak_ptr<bool> token = alive;
    auto done = std::make_shared<std::function<void(bool, std::optional<std::string>)>>(std::move(OnCompleted));
    NetworkGetHelper::SendGetRequest(
        url,
        [this, token, done](const std::string& text) {
            if (token.expired()) return;
            // Parse runs first, so the callback already sees the new records.
            Parse(text);
            if (*done) (*done)(true, text);
        },
        [token, done]() {
            if (token.expired()) return;
            if (*done) (*done)(false, std::nullopt);
        });
}

ConfigSongList::SongPtr ConfigSongList::FindByID(int32_t Id) const {
    for (const SongPtr& song : _records)
        if (song->ID == Id) return song;
    return nullptr;
}
