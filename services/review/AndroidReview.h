#pragma once
// Asks the store for its in-app review sheet at most once per install and once per run. The
// component is made from the "AndroidReview" template when it is first needed; when the
// store's review flow fails it opens the store page instead (only the configured http(s)
// address, through the engine's URL opener).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class AndroidReview : public engine::Component {
public:
    static constexpr const char* KEY_REQUESTED_COUNT = "review_requested_count";
    static constexpr const char* TEMPLATE_NAME = "AndroidReview";
    static constexpr const char* SETTINGS_PATH = "Settings/StoreSettings.json";

    // The store page opened when the review flow fails (a template value; the store settings
    // give it).
    std::string _playStoreUrl;
    bool _callRequestAtStart = true;

    static inline bool reviewRequested = false;

    static void LimitRequestReview(std::function<void()> callback, bool force);
    static void UnlimitRequestReview(std::function<void()> callback);
    void RequestReview();
    void RedirectToPlayStore();

    // Registers the template the component is made from (the online services do it at start-up).
    static void RegisterTemplate();
    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void CreateObjectThenRequestReview();
    engine::Routine ReviewFlow();

    static inline engine::WeakRef<AndroidReview> _instance;
    static inline std::function<void()> _onReviewRequested;
};

// The iPhone counterpart; this build has no iPhone paths, so its requests do nothing.
class AppleReview : public engine::Component {
public:
    static constexpr const char* KEY_REQUESTED_COUNT = "ios_review_requested_count";
    std::string _appStoreUrl;
    bool _callRequestAtStart = true;

    static void LimitRequestReview(std::function<void()>, bool) {}
    static void UnlimitRequestReview(std::function<void()>) {}
};
