/*
 * Keeps one process-wide pointer to the message box form in use and implements the headless and
 * scripted forms. Callers reach a form through message_boxes(), which falls back to a static
 * headless object while nothing is installed. The scripted form records a request, wakes its
 * waiters and takes the next queued answer, all under one lock.
 */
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

// Null brings the headless form back. The object must stay alive as long as it is installed.
void set_message_boxes(MessageBoxes* boxes) { installed = boxes; }

Button HeadlessMessageBoxes::show(const BoxRequest& request) {
    const std::string caption = rtl::utf16_to_utf8(request.caption);
    const std::string text = rtl::utf16_to_utf8(request.text);
    std::fprintf(stderr, "[%s] %s: %s (answered %s)\n", kind_name(request.kind), caption.c_str(), text.c_str(),
                 button_name(request.default_button));
    return request.default_button;
}

Button ScriptedMessageBoxes::show(const BoxRequest& request) {
    const std::lock_guard hold(lock_);
    shown.push_back(request);
    changed_.notify_all();
    if (answers.empty()) return request.default_button;
    const Button answer = answers.front();
    answers.pop_front();
    return answer;
}

bool ScriptedMessageBoxes::wait_for_shown(std::size_t count, std::chrono::milliseconds limit) {
    std::unique_lock hold(lock_);
    // The count covers every box recorded so far: with two already in shown, waiting for 2 returns
    // at once.
    return changed_.wait_for(hold, limit, [&] { return shown.size() >= count; });
}

}  // namespace korvel::ui
