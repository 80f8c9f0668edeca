#pragma once
// The build tree's folders under the names the tests and benchmarks use, read when they run
// (engine/core/BuildFolders.h). cmake/Tolva.cmake includes this header in each of their units,
// so no object file holds a checkout's absolute folder. Each is a text that lives as long as
// the process.
#include "engine/core/BuildFolders.h"

// The checkout's resources folder.
#define TOLVA_TEST_RESOURCES (::engine::BuildFolders::Find("resources").c_str())
// The content the build writes (songs, encrypted charts, sounds, ...).
#define TOLVA_GENERATED_RESOURCES (::engine::BuildFolders::Find("generated-resources").c_str())
// The checkout itself.
#define TOLVA_SOURCE_DIR (::engine::BuildFolders::Find("source").c_str())
