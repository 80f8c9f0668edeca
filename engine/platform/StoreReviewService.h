#pragma once
// The store's in-app review flow: request a flow, then launch it; each step answers with
// an error code (NoError on success).
#include <functional>
#include <string_view>

#include "engine/core/EnumTable.h"

namespace engine {

#define TOLVA_REVIEW_ERROR_VALUES(X) \
    X(NoError) X(PlayStoreNotFound) X(NoReviewInfo) X(ErrorRequestingFlow) X(ErrorLaunchingFlow)
enum class ReviewErrorCode { TOLVA_REVIEW_ERROR_VALUES(TOLVA_ENUM_VALUE) };

std::string_view ReviewErrorName(ReviewErrorCode code);

class StoreReviewService {
public:
    virtual ~StoreReviewService() = default;
    virtual void RequestReviewFlow(std::function<void(ReviewErrorCode)> done) = 0;
    // Launching needs a requested flow; without one it answers NoReviewInfo.
    virtual void LaunchReviewFlow(std::function<void(ReviewErrorCode)> done) = 0;
};

}  // namespace engine

TOLVA_ENUM_TABLE(engine::ReviewErrorCode, TOLVA_REVIEW_ERROR_VALUES)
