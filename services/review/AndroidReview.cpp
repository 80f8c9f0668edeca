/*
 * Requests enter through two static calls: the limited one passes a per-run flag and a stored
 * counter, the other skips both. Either way the callback goes into one shared slot, and the
 * request runs on the live component or on a new one made from the template. The routine then asks
 * the store for a review, launches it, and ends by running the callback or by opening the store
 * page.
 */
#include "services/review/AndroidReview.h"

#include "base/core/MyDebug.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/platform/Services.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/StoredSettings.h"

namespace {
// The constant exists for its initializer, which adds the reset hook during static initialization
// without an explicit call.
const bool registered = [] {
    engine::Engine::Get().AddResetHook([] { AndroidReview::ResetStatics(); });
    return true;
}();
}  // namespace

void AndroidReview::ResetStatics() {
    reviewRequested = false;
    _instance = nullptr;
    _onReviewRequested = nullptr;
}

void AndroidReview::RegisterTemplate() {
    engine::Templates::Register(TEMPLATE_NAME, [](engine::Transform* parent) {
        auto* object = engine::GameObject::Create(TEMPLATE_NAME);
        if (parent) object->transform()->SetParent(parent, false);
        object->AddComponent<AndroidReview>();
        return object;
    });
}

void AndroidReview::Awake() {
    // A URL already on the component wins over the settings. If the settings give no string
    // either, it stays empty and the redirect only logs.
    if (_playStoreUrl.empty()) {
        if (const auto settings = engine::Resources::LoadJson(SETTINGS_PATH); settings && settings->is_object() &&
                                                                              settings->contains("playStoreUrl") &&
                                                                              (*settings)["playStoreUrl"].is_string())
            _playStoreUrl = (*settings)["playStoreUrl"].get<std::string>();
    }
}

void AndroidReview::Start() {
    if (_callRequestAtStart) RequestReview();
}

void AndroidReview::OnDestroy() {
    // Only the current instance clears the shared reference, so destroying another copy leaves it
    // in place.
    if (_instance.get() == this) _instance = nullptr;
}

void AndroidReview::LimitRequestReview(std::function<void()> callback, bool force) {
    if (!force) {
        if (reviewRequested) return;
        _onReviewRequested = std::move(callback);
        if (engine::StoredSettings::GetInt(KEY_REQUESTED_COUNT, 0) != 0) return;
        // Counted before the store answers: 0 becomes 1, and later unforced calls stop at the
        // check above whatever the outcome.
        engine::StoredSettings::SetInt(KEY_REQUESTED_COUNT, 1);
        CreateObjectThenRequestReview();
        return;
    }
    UnlimitRequestReview(std::move(callback));
}

void AndroidReview::UnlimitRequestReview(std::function<void()> callback) {
    _onReviewRequested = std::move(callback);
    // Forced requests raise the same counter, so a single one also closes the unforced path.
    engine::StoredSettings::SetInt(KEY_REQUESTED_COUNT, engine::StoredSettings::GetInt(KEY_REQUESTED_COUNT, 0) + 1);
    CreateObjectThenRequestReview();
}

void AndroidReview::CreateObjectThenRequestReview() {
    if (AndroidReview* existing = _instance.get()) {
        existing->RequestReview();
        return;
    }
    if (!engine::Templates::Has(TEMPLATE_NAME)) {
        MyDebug::Error2("Can't find AndroidReview asset");
        return;
    }
    engine::GameObject* object = engine::Templates::Instantiate(TEMPLATE_NAME);
    if (!object) {
        MyDebug::Error2("Can't find AndroidReview asset");
        return;
    }
    object->SetName("AndroidReviewInstance");
    // No request is made here because Start makes it when _callRequestAtStart is set; calling it
    // here as well would run two flows.
    _instance = object->GetComponent<AndroidReview>();
}

void AndroidReview::RequestReview() {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    engine::StartRoutine(this, ReviewFlow());
}

engine::Routine AndroidReview::ReviewFlow() {
    auto& store = engine::Services::StoreReview();
    // The answers land in shared state: the routine may be gone (its object switched off)
    // by the time the store answers.
    struct Answer {
        bool done = false;
        engine::ReviewErrorCode code = engine::ReviewErrorCode::NoError;
    };
    auto answer = std::make_shared<Answer>();
    store.RequestReviewFlow([answer](engine::ReviewErrorCode code) {
        answer->code = code;
        answer->done = true;
    });
    while (!answer->done) co_await engine::Yield();
    if (answer->code != engine::ReviewErrorCode::NoError) {
        MyDebug::Error("Review request failed: " + std::string(engine::ReviewErrorName(answer->code)));
        RedirectToPlayStore();
        co_return;
    }
    // The second stage needs a fresh answer: the first one already has done set, so reusing it
    // would end the next wait at once.
    answer = std::make_shared<Answer>();
    store.LaunchReviewFlow([answer](engine::ReviewErrorCode code) {
        answer->code = code;
        answer->done = true;
    });
    while (!answer->done) co_await engine::Yield();
    if (answer->code != engine::ReviewErrorCode::NoError) {
        MyDebug::Error("Review launch failed: " + std::string(engine::ReviewErrorName(answer->code)));
        RedirectToPlayStore();
        co_return;
    }
    reviewRequested = true;
    MyDebug::Log("Review popup shown.");
    // Moving the callback to a local first lets it make a new request, which refills the slot,
    // without replacing the function being run.
    if (auto done = std::move(_onReviewRequested)) done();
}

void AndroidReview::RedirectToPlayStore() {
    if (_playStoreUrl.empty()) {
        MyDebug::Error("Play Store URL is not set.");
        return;
    }
    engine::UrlOpener::OpenURL(_playStoreUrl);
}
