#pragma once
// The template of the content-tool dialog ("Prefabs/Dialogs/DialogContentTool"): a scrub
// bar along the bottom of the screen, laid out in canvas units of a 1080 x 1920 screen, and
// the debug overlay templates of DevTool.
class DevToolDialogTemplates {
public:
    static void Register();
    static void Unregister();
};
