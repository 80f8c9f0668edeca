#pragma once
// Where the game goes when a play is left: the game manager's scene changes.
class PlayNavigation {
public:
    virtual ~PlayNavigation() = default;

    // Leaves the play for the home screen after `delaySeconds`.
    virtual void GoHome(float delaySeconds) = 0;
};
