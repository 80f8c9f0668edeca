#pragma once
// Cross-promotion seasons of remote configuration: a name, a time window and cover images
// for the home screen's promotion row and dialog. An unusable value gives the default season.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/time/DateTime.h"

struct RC_TourPassData {
    std::string Name;
    std::optional<DateTime> StartAt;
    std::optional<DateTime> EndAt;
    std::vector<std::string> CoverUrls;
    bool IsValid() const { return !Name.empty() && StartAt && EndAt && !CoverUrls.empty(); }
};

struct RC_CrossPromoData {
    bool enable = false;
    std::optional<std::vector<RC_TourPassData>> TourPass;
    bool IsValid() const;
    // Reads the JSON text; none when it is not JSON or not an object of the right shape.
    static std::optional<RC_CrossPromoData> FromJson(std::string_view text);
    static RC_CrossPromoData Default();
};

class RC_CrossPromo {
public:
    void Read(std::string_view value);
    bool IsEnable() const { return Data().enable; }
    // The default season until a usable value is read; made when first asked for.
    const RC_CrossPromoData& Data() const {
        if (!_data) _data = RC_CrossPromoData::Default();
        return *_data;
    }
    // The first season whose window holds `nowUnixMillis` (both ends included), compared as
    // instants in UTC.
    std::optional<RC_TourPassData> FindCurrentTourPassInfo(int64_t nowUnixMillis) const;

private:
    mutable std::optional<RC_CrossPromoData> _data;
};
