#pragma once
// Builders of the result dialogs' templates: "Prefabs/Dialogs/DialogResult" (the second
// page), "DialogResult1" (the reveal), "DialogRating" and "DialogFeedback", laid out in canvas
// units of a 1080 x 1920 portrait screen. Buttons carry stable object names for tests and the
// tour: "ButtonHome", "ButtonRetry", "ButtonNext"; "ButtonLater", "ButtonSubmit", "SliderRating";
// "ButtonSkip", "ButtonSend", "InputFeedback", "InputEmail".
class ResultDialogTemplates {
public:
    // Registers the four builders (again: replaces them).
    static void Register();
    static void Unregister();
};
