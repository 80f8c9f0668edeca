/*
 * Steps one engine frame and paces it by the number of active HTTP exchanges, counted again
 * afterwards because the frame may change it.
 */
#include "engine/net/LoadingFrame.h"

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Worker.h"
#include "engine/net/HttpClient.h"

namespace engine {

void StepLoadingFrame(float seconds) {
    if (HttpClient::ActiveCount() == 0) WorkerPool::Shared().WaitIdleFor(std::chrono::milliseconds(100));
    Engine::Get().StepFrame(seconds);
    if (HttpClient::ActiveCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace engine
