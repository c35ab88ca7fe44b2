#include "platform/ui/message_box.h"

#include <cstdio>

#include "platform/rtl/codepage.h"

namespace korvel::ui {

namespace {

MessageBoxes* installed = nullptr;

const char* kind_name(BoxKind kind) {
    switch (kind) {
        case BoxKind::Warning: return "Warning";
        case BoxKind::Information: return "Information";
        case BoxKind::Confirmation: return "Confirmation";
    }
    return "Message";
}

const char* button_name(Button button) {
    switch (button) {
        case Button::Ok: return "OK";
        case Button::Yes: return "Yes";
        case Button::No: return "No";
    }
    return "?";
}

}  // namespace

MessageBoxes& message_boxes() {
    static HeadlessMessageBoxes headless;
    return installed ? *installed : headless;
}

void set_message_boxes(MessageBoxes* boxes) { installed = boxes; }

Button HeadlessMessageBoxes::show(const BoxRequest& request) {
    const std::string caption = rtl::utf16_to_utf8(request.caption);
    const std::string text = rtl::utf16_to_utf8(request.text);
    std::fprintf(stderr, "[%s] %s: %s (answered %s)\n", kind_name(request.kind), caption.c_str(), text.c_str(),
                 button_name(request.default_button));
    return request.default_button;
}

Button ScriptedMessageBoxes::show(const BoxRequest& request) {
    shown.push_back(request);
    if (answers.empty()) return request.default_button;
    const Button answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace korvel::ui
