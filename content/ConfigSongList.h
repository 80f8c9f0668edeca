#pragma once
// One song catalogue: its records in table order, split into the standard and deluxe lists.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/CfgSong.h"
#include "content/NetworkGetHelper.h"

class ConfigSongList {
public:
    using SongPtr = std::shared_ptr<CfgSong>;

    ConfigSongList() = default;
    explicit ConfigSongList(std::string_view data);
    ~ConfigSongList();
    ConfigSongList(const ConfigSongList&) = delete;
    ConfigSongList& operator=(const ConfigSongList&) = delete;

    // All records in table order; empty until the list is first filled.
    const std::vector<SongPtr>& Records() const { return _records; }
    // Whether the list was ever filled.
    bool HasRecords() const { return filled; }
    const std::vector<SongPtr>& StandardRecords() const { return standardRecords; }
    const std::vector<SongPtr>& DeluxeRecords() const { return deluxeRecords; }

    void Parse(std::string_view data);
    void LoadFromResources();
    // GET `url`; a 2xx answer replaces the records and reports true. A failed download (no
    // answer or an error status) reports false and leaves the records as they were.
    void DownloadFromInternet(const std::string& url, std::function<void(bool)> OnCompleted);
    // The same with the request's own time-out and retries.
    void DownloadFromInternet(const SongListRequest& request, std::function<void(bool)> OnCompleted);
    // The same, and hands back the downloaded text (none on failure).
    void DownloadFromInternet2(const std::string& url,
                               std::function<void(bool, std::optional<std::string>)> OnCompleted);
    // The first record with that id, or null.
    SongPtr FindByID(int32_t Id) const;

    // Replaces the records and rebuilds the standard and deluxe lists.
    void SetRecords(std::vector<SongPtr> records);

private:
    std::vector<SongPtr> _records;
    std::vector<SongPtr> standardRecords;
    std::vector<SongPtr> deluxeRecords;
    bool filled = false;
    // Downloads finishing after the list is gone find this expired and do nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
