#pragma once
// The store's in-app review flow: request a flow, then launch it; each step answers with
// an error code (NoError on success).
#include <functional>
#include <string_view>

namespace engine {

enum class ReviewErrorCode {
    NoError = 0,
    PlayStoreNotFound,
    NoReviewInfo,
    ErrorRequestingFlow,
    ErrorLaunchingFlow,
};

std::string_view ReviewErrorName(ReviewErrorCode code);

class StoreReviewService {
public:
    virtual ~StoreReviewService() = default;
    virtual void RequestReviewFlow(std::function<void(ReviewErrorCode)> done) = 0;
    // Launching needs a requested flow; without one it answers NoReviewInfo.
    virtual void LaunchReviewFlow(std::function<void(ReviewErrorCode)> done) = 0;
};

}  // namespace engine
