/*
 * Collects a feedback text and an optional e-mail, checks them and sends them to the backend.
 * Typing runs OnInputFeedbackValueChanged, which switches the blocker that OnTouchSend looks at;
 * sending trims both fields and passes them through CheckEndSendFeedback and Prepare. The star
 * answer goes to the callback on skip and on send alike, without waiting for the request. The
 * result box is shown later from static methods, so it doesn't need this dialog to be open.
 */
#include "screens/result/DialogFeedback.h"

#include "base/core/MyDebug.h"
#include "base/core/ValidationHelper.h"
#include "base/dialogs/UIManager.h"
#include "base/net/WebApi.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "screens/kit/DialogMessageBox.h"
#include "screens/kit/DialogSounds.h"
#include "shell/PlayerMe.h"

namespace {

bool IsSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Length of the UTF-8 sequence that starts at text[i]; 1 for a byte that starts none, or
// for a sequence cut short, so that every byte belongs to exactly one character.
size_t SequenceLength(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else if (lead >= 0xE0) {
        // Bytes above 0xF4 also land in this branch and count as single characters, as do stray
        // continuation bytes and 0xC0 or 0xC1, which match no branch.
        length = lead <= 0xEF ? 3 : 1;
    } else if (lead >= 0xC2) {
        length = 2;
    }
    // A cut-off sequence falls apart into single bytes: E2 82 at the end of the text announces
    // three bytes, has two, and so counts as two characters.
    if (i + length > text.size()) return 1;
    // Every following byte must have the form 10xxxxxx; otherwise the lead counts alone and the
    // next byte is looked at afresh, so no valid character is swallowed.
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    return length;
}

std::string AtLeastText(int minLength) {
    std::string text = DialogFeedback::AT_LEAST_TEXT;
    const size_t at = text.find("{0}");
    // With a minimum of 8 the hint reads "Please enter at least 8 characters."
    if (at != std::string::npos) text.replace(at, 3, std::to_string(minLength));
    return text;
}

}  // namespace

// Works on bytes and strips ASCII white space only, so it can't split a UTF-8 character. A text of
// nothing but white space ends with begin equal to end and gives an empty string.
std::string DialogFeedback::Trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsSpace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && IsSpace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(begin, end - begin));
}

int DialogFeedback::CharacterCount(std::string_view text) {
    int count = 0;
    // SequenceLength returns at least 1, so the loop ends on malformed text too. "né" is three
    // bytes and counts as 2.
    for (size_t i = 0; i < text.size(); i += SequenceLength(text, i)) ++count;
    return count;
}

// Steps over whole sequences, so the cut never falls inside a valid character. A shorter text
// comes back unchanged, and a count of zero or less gives an empty string.
std::string DialogFeedback::CutToCharacters(std::string_view text, int characters) {
    size_t i = 0;
    for (int n = 0; n < characters && i < text.size(); ++n) i += SequenceLength(text, i);
    return std::string(text.substr(0, i));
}

std::optional<DialogFeedback::Feedback> DialogFeedback::Prepare(std::string_view content, std::string_view email,
                                                                int minLength) {
    // The content is measured as given, so callers trim it first. Empty content is refused even
    // when minLength is 0.
    if (content.empty() || CharacterCount(content) < minLength) return std::nullopt;
    Feedback feedback;
    feedback.content = CutToCharacters(content, MAX_CONTENT_CHARACTERS);
    std::string error;
    // A bad address doesn't stop the feedback: it is left out and the text still goes.
    if (!email.empty() && ValidationHelper::IsValidEmail(email, error)) feedback.email = std::string(email);
    return feedback;
}

void DialogFeedback::Shown() {
    const auto* data = std::any_cast<Data>(&Parameter());
    _data = data ? *data : Data{};
    // The dialog is reused: each feedback starts from empty fields.
    if (auto* field = _inputFieldFeedback.get()) field->SetTextWithoutNotify("");
    if (auto* field = _inputFieldEmail.get()) field->SetTextWithoutNotify("");
    if (auto* hint = _txtAtLeast.get()) {
        hint->SetText(AtLeastText(_minLength));
        hint->gameObject()->SetActive(false);
    }
    // The fields were cleared without a notification, so the blocker is set by hand. The hint
    // stays hidden until the player types, though the empty text is already too short.
    if (auto* block = _blockSend.get()) block->SetActive(true);
    PopIn();
}

// Without a blocker object nothing counts as blocked; the length check in Prepare still holds
// then.
bool DialogFeedback::SendBlocked() const {
    const auto* block = _blockSend.get();
    return block && block->activeSelf();
}

void DialogFeedback::OnInputFeedbackValueChanged(const std::string& text) {
    // Trimmed as in OnTouchSend, so padding with spaces doesn't unlock the button. With a minimum
    // of 8, seven letters and a space stay blocked.
    const bool tooShort = CharacterCount(Trim(text)) < _minLength;
    if (auto* hint = _txtAtLeast.get()) hint->gameObject()->SetActive(tooShort);
    if (auto* block = _blockSend.get()) block->SetActive(tooShort);
}

void DialogFeedback::OnTouchSkip() {
    DialogSounds::Close();
    FadeOutAndClose(0.15f);
    if (auto callback = _data.callback) callback(_data.star);
}

void DialogFeedback::OnTouchSend() {
    // The blocker lies over the button while the text is too short.
    if (SendBlocked()) return;
    DialogSounds::Click();
    const std::string content = Trim(_inputFieldFeedback ? _inputFieldFeedback->text() : "");
    const std::string email = Trim(_inputFieldEmail ? _inputFieldEmail->text() : "");
    // Captures nothing of the dialog, because the backend may answer after it has closed.
    CheckEndSendFeedback(_data.star, content, email, [](bool sent) {
        if (sent) {
            ShowThankYouDialog();
        } else {
            ShowNotSentMessage();
        }
    });
    // Callback and star are copied out before Close, so the answer below doesn't depend on the
    // dialog's members.
    auto callback = _data.callback;
    const int32_t star = _data.star;
    Close();
    if (callback) callback(star);
}

bool DialogFeedback::CheckEndSendFeedback(int32_t star, const std::string& content, const std::string& email,
                                          std::function<void(bool sent)> onDone) {
    // Wraps onDone so that the paths below can report without checking for an empty function.
    auto done = [onDone](bool sent) {
        if (onDone) onDone(sent);
    };
    const std::optional<Feedback> feedback = Prepare(content, email, _minLength);
    if (!feedback) {
        MyDebug::LogWarning("Feedback: too short, not sent");
        done(false);
        return false;
    }
    // Without a live PlayerMe the id is empty, which is handled like a player who has no id yet.
    // As with a text that is too short, onDone then runs before this method returns.
    const std::string uid = PlayerMe::IsInstanceValid() ? PlayerMe::Instance()->UID() : "";
    if (uid.empty()) {
        MyDebug::LogWarning("Feedback: no player id yet, not sent");
        done(false);
        return false;
    }
    // Both handlers hold their own copy of done and no pointer to the dialog, so a late answer can
    // still be reported.
    WebApi::CreateFeedback(
        uid, star, feedback->content, feedback->email, [done](const ApiBooleanResponse&) { done(true); },
        [done](const ApiBooleanResponse& error) {
            MyDebug::LogWarning("Feedback not sent: code " + std::to_string(error.code));
            done(false);
        });
    return true;
}

namespace {

void ShowBox(const char* title, const char* message, const char* button) {
    DialogMessageBox::Data box;
    box.title = title;
    box.message = message;
    // Only the secondary text is set, so the message box hides its primary button. No action is
    // attached: the touch just closes the box.
    box.textSecondaryButton = button;
    box.showOverlay = true;
    UIManager::ShowDialog(UIDialogName::DialogMessageBox, std::move(box));
}

}  // namespace

void DialogFeedback::ShowThankYouDialog() {
    ShowBox(THANK_YOU_TITLE, THANK_YOU_MESSAGE, THANK_YOU_BUTTON);
}

void DialogFeedback::ShowNotSentMessage() {
    ShowBox(NOT_SENT_TITLE, NOT_SENT_MESSAGE, THANK_YOU_BUTTON);
}

void DialogFeedback::OnKeyBack() {
    OnTouchSkip();
}
