#pragma once
// Where a delivered song clip came from.
enum class AssetSource { ResourcesFolder = 0, StreamingFolder = 1, Addressable = 2, Cloud = 3, CachedFile = 4 };
