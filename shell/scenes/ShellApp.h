#pragma once
// The game's start: registers the four scenes, connects the shell's services and loads the
// splash. The executable calls it once the engine is up.
class ShellApp {
public:
    static void RegisterAll();
    static void StartAtSplash();
};
