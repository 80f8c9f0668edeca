#pragma once
// The local review stand-in: each step answers as set, after `answerDelay`; a launched
// flow counts as a shown review sheet.
#include <memory>

#include "engine/platform/StoreReviewService.h"

namespace engine {

class LocalStoreReview : public StoreReviewService {
public:
    void RequestReviewFlow(std::function<void(ReviewErrorCode)> done) override;
    void LaunchReviewFlow(std::function<void(ReviewErrorCode)> done) override;

    ReviewErrorCode requestAnswer = ReviewErrorCode::NoError;
    ReviewErrorCode launchAnswer = ReviewErrorCode::NoError;
    float answerDelay = 0.1f;
    int shownCount() const { return shown_; }

private:
    std::shared_ptr<void> alive_ = std::make_shared<char>();
    bool hasFlow_ = false;
    int shown_ = 0;
};

}  // namespace engine
