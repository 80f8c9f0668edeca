#pragma once
// Builders of the foundation's dialog templates: the toast ("Prefabs/Dialogs/DialogMessage"),
// the busy overlay ("Prefabs/Dialogs/DialogShowLoading") and the no-internet dialog
// ("Prefabs/Dialogs/DialogNoInternet"). Each template fills the dialog container and is
// laid out in canvas units of a 1080 x 1920 portrait screen.
class FoundationDialogTemplates {
public:
    // Registers the three builders (again: replaces them).
    static void Register();
    static void Unregister();

    static constexpr const char* NO_INTERNET_TITLE = "No Internet Connection";
    static constexpr const char* NO_INTERNET_MESSAGE =
        "Please check your connection.\nWe carry on once you are back online.";
    static constexpr const char* NO_INTERNET_BUTTON = "GOT IT";
};
