#pragma once
// The profile service's per-run record; it holds nothing yet.
struct PlayerCacheModel {};
