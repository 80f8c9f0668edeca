// The tests of this folder stand in for the application host: before any test runs, the
// engine facilities they use are started once, explicitly, as the host starts them at launch.
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

class TestHost : public ::testing::Environment {
public:
    void SetUp() override { engine::Input::Start(); }
};

const ::testing::Environment* const kTestHost = ::testing::AddGlobalTestEnvironment(new TestHost);

}  // namespace
