/*
 * Turns each call into one request to ui::message_boxes(), with a single OK button or a Yes/No
 * pair. An empty caption falls back to the one stored by SetMyCaption, so that has to be set
 * before a box relies on it. A message type that does not suit the method shows no box. Standard
 * exceptions are raised again with the method's name in front.
 */
#include "link/uMyDialogs.h"

#include <exception>
#include <stdexcept>

#include "platform/ui/message_box.h"

namespace korvel::link {

namespace {

using ui::BoxKind;
using ui::Button;

// The owner handle of these calls is the window they are about (a QWidget), or none.
Button show_box(void* owner, BoxKind kind, const std::u16string& text, const std::u16string& caption,
                std::vector<Button> buttons, Button default_button) {
    // Nothing checks the cast: owner must be null or have started as a QWidget pointer.
    return ui::message_boxes().show(
        {kind, text, caption, std::move(buttons), default_button, false, static_cast<QWidget*>(owner)});
}

// The original exception type is lost, only its text survives. Being noreturn, it lets MyQuestion
// end in a catch block without a result.
[[noreturn]] void raise_with_prefix(const char* prefix, const std::exception& e) {
    throw std::runtime_error(std::string(prefix) + e.what());
}

}  // namespace

// Returns a reference to the argument or the member, so use it only while both live.
const std::u16string& TMyDialogs::caption_for(const std::u16string& MsgCaption) const {
    return MsgCaption.empty() ? FMyCaption : MsgCaption;
}

void TMyDialogs::MyAlert(void* hWnd, const std::u16string& MsgText, const std::u16string& MsgCaption,
                         TMyDialogTypes MsgType) {
    try {
        if (MsgType != inf_OkBtn) return;
        show_box(hWnd, BoxKind::Warning, MsgText, caption_for(MsgCaption), {Button::Ok},
                 Button::Ok);
    } catch (const std::exception& e) {
        raise_with_prefix("MyDialogs.MyAlert: ", e);
    }
}

void TMyDialogs::MyInformation(void* hWnd, const std::u16string& MsgText, const std::u16string& MsgCaption,
                               TMyDialogTypes MsgType) {
    try {
        if (MsgType != inf_OkBtn) return;
        show_box(hWnd, BoxKind::Information, MsgText, caption_for(MsgCaption),
                 {Button::Ok}, Button::Ok);
    } catch (const std::exception& e) {
        raise_with_prefix("MyDialogs.MyInformation: ", e);
    }
}

int TMyDialogs::MyQuestion(void* hWnd, const std::u16string& MsgText, const std::u16string& MsgCaption,
                           TMyDialogTypes MsgType) {
    try {
        if (MsgType == inf_OkBtn) return static_cast<int>(Button::No);
        // Only qstn_YesNo_FBtn preselects Yes.
        const Button default_button = MsgType == qstn_YesNo_FBtn ? Button::Yes : Button::No;
        return static_cast<int>(show_box(hWnd, BoxKind::Confirmation, MsgText,
                                         caption_for(MsgCaption),
                                         {Button::Yes, Button::No}, default_button));
    } catch (const std::exception& e) {
        raise_with_prefix("MyDialogs.MyQuestion: ", e);
    }
}

}  // namespace korvel::link
