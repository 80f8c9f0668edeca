#pragma once
// A whole chart as the encrypted chart carries it: its rows in chart order under "Records".
#include <optional>
#include <vector>

#include "content/BinNote.h"

class BinSong {
public:
    std::optional<std::vector<BinNote>> Records;

    // A sample chart with an empty row list.
    static BinSong Create();

    bool operator==(const BinSong&) const = default;
};
