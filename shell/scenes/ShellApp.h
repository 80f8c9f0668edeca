#pragma once
// The game's start: registers the four scenes, connects the shell's services and loads the
// splash. The executable calls it once the engine is up.
#include <string>

class ShellApp {
public:
    // Where the embedded resources and the build's generated media are.
    static void UseResources(const std::string& resourcesDir, const std::string& generatedDir);
    static void RegisterAll();
    // Makes the managers that outlive every scene (idempotent).
    static void KeepManagers();
    static void StartAtSplash();
};
