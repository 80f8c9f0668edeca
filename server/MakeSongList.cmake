# cmake -DIN=EmbedSongs.csv -DOUT=SongList.csv -P MakeSongList.cmake
# Chart links "Charts/N.csv" become "Charts/N.bin" (the encrypted chart of the build).
file(READ "${IN}" text)
string(REGEX REPLACE "(Charts/[0-9A-Za-z_-]+)\\.csv," "\\1.bin," text "${text}")
file(WRITE "${OUT}" "${text}")
