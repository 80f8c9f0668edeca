#pragma once
// Brings players back with four local notifications, scheduled each time the app loses focus
// for 1, 3, 7 and 10 days later and cancelled each time it comes back. On the next run the
// one that had become due while the player was away is reported once as an analytics event
// named after it.
//
// The time away is counted from the moment focus was lost (the schedule stores that moment),
// and the wrapper starts again on every home start, not once per player record, so later runs
// still schedule, cancel and report.
#include <array>
#include <cstdint>
#include <string>

#include "base/core/SingletonMono.h"
#include "services/notify/OnDiskNotifyData.h"

class MyNotify : public SingletonMono<MyNotify> {
public:
    static constexpr const char* icon = "icon";
    static constexpr const char* logo = "logo";
    static constexpr int32_t RULE_3_RETENTION_1 = 3;
    static constexpr int32_t RULE_4_RETENTION_3 = 4;
    static constexpr int32_t RULE_5_RETENTION_7 = 5;
    static constexpr int32_t RULE_6_RETENTION_10 = 6;

    // Title and body of each notification (scene values).
    std::array<std::string, 2> textRetention1{"We miss you!", "Your songs are waiting: come back and play."};
    std::array<std::string, 2> textRetention3{"New beats today", "Three days without a song? Tap in for a quick run."};
    std::array<std::string, 2> textRetention7{"A week already!", "Your streak is waiting for you."};
    std::array<std::string, 2> textRetention10{"Still humming?", "Come back and beat your best score."};

    static inline OnDiskNotifyData _data;
    static inline std::string notifyId;
    static inline bool _initialized = false;
    static inline bool _checkedForRewards = false;

    // Starts the notification service (cancelling what is pending) and works out the return id.
    void Initialized();
    static void CheckingForRewards();
    static void ClearData() { _data.raisedNotifications.clear(); }
    static void SaveToDisk();
    // The id of the notification that became due since the stored schedule was written: the
    // highest whose delay has passed (strictly more); 0 for none. Reads and deletes the schedule.
    static int32_t FindNotifyIdViaDisk(int64_t nowSeconds);

    void Retention1(int32_t minutes = 0);
    void Retention3(int32_t minutes = 0);
    void Retention7(int32_t minutes = 0);
    void Retention10(int32_t minutes = 0);

    static void ResetStatics();

protected:
    void Awake() override;
    void OnApplicationFocus(bool focused) override;

private:
    void Schedule(int32_t id, const std::array<std::string, 2>& text, double defaultHours, int32_t minutes);
};
