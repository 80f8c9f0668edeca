/*
 * Answers the two review steps with preset codes; hasFlow_ links them, granted when a request's
 * answer arrives and used up by the next launch.
 */
#include "engine/platform/LocalStoreReview.h"

#include "engine/platform/ServiceClock.h"

namespace engine {

std::string_view ReviewErrorName(ReviewErrorCode code) {
    return EnumNameOr(code, "Unknown");
}

void LocalStoreReview::RequestReviewFlow(std::function<void(ReviewErrorCode)> done) {
    ReviewErrorCode answer = requestAnswer;
    ServiceClock::After(answerDelay, alive_, [this, answer, done] {
        // Set on delivery, so a launch made before the answer gets NoReviewInfo; a failed request
        // also drops an earlier flow.
        hasFlow_ = answer == ReviewErrorCode::NoError;
        if (done) done(answer);
    });
}

void LocalStoreReview::LaunchReviewFlow(std::function<void(ReviewErrorCode)> done) {
    ReviewErrorCode answer = hasFlow_ ? launchAnswer : ReviewErrorCode::NoReviewInfo;
    hasFlow_ = false;  // a flow launches once
    ServiceClock::After(answerDelay, alive_, [this, answer, done] {
        if (answer == ReviewErrorCode::NoError) ++shown_;
        if (done) done(answer);
    });
}

}  // namespace engine
