#pragma once
// What the app shell puts in place when the game starts: the profile service with its
// records loaded (the run's seams hand it to the plays), and the interface audio manager
// (which fills the foundation's click hook) with its interface sounds.
class ShellStartup {
public:
    static void Start();
};
