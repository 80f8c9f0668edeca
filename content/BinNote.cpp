/*
 * Builds sample rows and charts whose optional fields are set, so their arrays are empty rather
 * than absent.
 */
#include "content/BinNote.h"

#include "content/BinSong.h"

BinNote BinNote::Create() {
    BinNote note;
    note.SFX = "SFX";
    note.Lane1 = "Lane1";
    note.Lane2 = "Lane2";
    note.Lane3 = "Lane3";
    note.Switch = std::vector<float>{};
    return note;
}

BinSong BinSong::Create() {
    BinSong song;
    song.Records = std::vector<BinNote>{};
    return song;
}
