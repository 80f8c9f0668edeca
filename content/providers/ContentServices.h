#pragma once
// What song content asks of the subsystems above it: the player's profile and analytics. The
// app shell and the online services install their objects at start-up; until they do (and in
// tests that install none) a neutral stand-in answers: no profile loaded, analytics dropped.
// Engine::Reset puts the stand-ins back.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/SongStatModel.h"

class CfgSong;

// The player's profile as the catalogue and the recommendation read it.
class ContentPlayerProfile {
public:
    virtual ~ContentPlayerProfile() = default;
    // True once the player records are loaded and the developer settings applied.
    virtual bool Loaded() const = 0;
    // The region the live song list is asked for; empty when unknown.
    virtual std::string CountryCode() const = 0;
    virtual std::optional<SongStatModel> FindSongStat(int32_t songId) const = 0;
    // Adds the free and embedded songs of a list to the player's owned songs.
    virtual void CheckFreeSongs(const std::vector<std::shared_ptr<CfgSong>>& songs) = 0;
    // True when the stored player record held nothing at start.
    virtual bool IsNewUser() const = 0;
};

class ContentAnalytics {
public:
    virtual ~ContentAnalytics() = default;
    virtual void Event(const std::string& eventName) = 0;
    virtual void SetUserProperty(const std::string& key, const std::string& value) = 0;
};

class ContentServices {
public:
    // Never null: the installed object or the stand-in. The caller of Set keeps it alive.
    static ContentPlayerProfile& Profile();
    static ContentAnalytics& Analytics();
    static bool HasProfile();
    static void SetProfile(ContentPlayerProfile* profile);
    static void SetAnalytics(ContentAnalytics* analytics);
};
