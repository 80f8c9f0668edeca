#pragma once
// The feedback text of a player who gave fewer than five stars, with an optional e-mail
// address. Send is blocked until the trimmed text has at least `_minLength` characters. The
// player is thanked only when the backend took the feedback; a send that fails (or that
// could not be made) is told as not sent. Either way the rating itself is answered.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/dialogs/PopDialog.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Label;
}  // namespace engine

class DialogFeedback : public PopDialog {
public:
    // The back key does as SKIP.
    void OnKeyBack() override;
    struct Data {
        std::function<void(int32_t)> callback;
        int32_t star = 0;
    };
    // What goes to the backend.
    struct Feedback {
        std::string content;
        std::optional<std::string> email;
    };

    static constexpr int MAX_CONTENT_CHARACTERS = 500;
    static constexpr const char* AT_LEAST_TEXT = "Please enter at least {0} characters.";
    static constexpr const char* THANK_YOU_TITLE = "THANK YOU!";
    static constexpr const char* THANK_YOU_MESSAGE =
        "Your feedback has been successfully\nsubmitted. Thanks for sharing your vibe!";
    static constexpr const char* THANK_YOU_BUTTON = "OK";
    static constexpr const char* NOT_SENT_TITLE = "NOT SENT";
    static constexpr const char* NOT_SENT_MESSAGE = "Your feedback could not be sent.\nPlease try again later.";

    // Scene values.
    engine::WeakRef<engine::InputField> _inputFieldFeedback;
    engine::WeakRef<engine::InputField> _inputFieldEmail;
    engine::WeakRef<engine::GameObject> _blockSend;
    engine::WeakRef<engine::Label> _txtAtLeast;
    int _minLength = 8;
    // Named "ButtonSkip" and "ButtonSend".
    engine::WeakRef<engine::Button> _btnSkip;
    engine::WeakRef<engine::Button> _btnSend;

    void Shown() override;
    void OnInputFeedbackValueChanged(const std::string& text);
    void OnTouchSkip();
    void OnTouchSend();
    // Validates and sends; `onDone(true)` once the backend took it, `onDone(false)` when it
    // failed or nothing could be sent (too short, no player id). True when a request went.
    bool CheckEndSendFeedback(int32_t star, const std::string& content, const std::string& email,
                              std::function<void(bool sent)> onDone);
    static void ShowThankYouDialog();
    static void ShowNotSentMessage();

    bool SendBlocked() const;

    // The rules, without the dialog: nothing when the content is shorter than `minLength`
    // characters; the content cut to its first 500 characters (whole UTF-8 characters);
    // the e-mail only when it is a valid address, else none.
    static std::optional<Feedback> Prepare(std::string_view content, std::string_view email, int minLength);
    // Leading and trailing white space removed.
    static std::string Trim(std::string_view text);
    // Characters (UTF-8 sequences; a stray byte counts as one).
    static int CharacterCount(std::string_view text);
    static std::string CutToCharacters(std::string_view text, int characters);

private:
    Data _data;
};
