#pragma once
// The result dialogs as the rest of the game reaches them: the templates, the opening of the
// result at the end of a play, and a small driver for tests and the headless tour (is the
// reveal done, press rate, home, retry or next). The presses go through each button's own
// click, so a button that is hidden or not interactable does nothing here either.
#include <cstdint>

struct PlayResultData;
class DialogFeedback;
class DialogRating;
class DialogResult;
class DialogResult1;

class ResultDialogs {
public:
    // Registers the result, reveal, rating and feedback templates.
    static void Register();
    // Opens the result dialog (and with it the reveal) for a finished play.
    static void Show(const PlayResultData& data);

    // The dialogs while they are open, else null.
    static DialogResult* Result();
    static DialogResult1* Reveal();
    static DialogRating* Rating();
    static DialogFeedback* Feedback();

    // The reveal has closed (or was never opened while a result is open).
    static bool IsRevealDone();
    // The rating flow has ended and the result's buttons react.
    static bool IsFlowDone();

    // Each press is false when its dialog is not open or the button did not take it.
    // On the rating dialog: the slider to `stars` (1 to 5) and submit; 0 presses later.
    static bool PressRate(int32_t stars);
    static bool PressFeedbackSkip();
    static bool PressHome();
    static bool PressRetry();
    static bool PressNext();
};
