// Every test binary of the game's folders stands in for the application host: before any
// test runs, the engine facilities are started once, explicitly, in the order the host
// starts them at launch (cmake/Tolva.cmake adds this file to each of them).
#include <gtest/gtest.h>

#include "engine/app/Application.h"

namespace {

class GameTestHost : public ::testing::Environment {
public:
    void SetUp() override { engine::Application::StartFacilities(); }
};

const ::testing::Environment* const kGameTestHost = ::testing::AddGlobalTestEnvironment(new GameTestHost);

}  // namespace
