#pragma once
// Deleting the player's account: the backend is asked to delete the uid (with the uid's
// token), the outcome is reported as it is (a failed deletion is not shown as done), and the
// local log-out follows in either case.
#include <functional>

class AccountDeletion {
public:
    // `done(deleted)` runs on the main thread before the log-out.
    static void DeleteAndLogOut(std::function<void(bool deleted)> done);
};
