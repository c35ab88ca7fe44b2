#include "platform/ui/message_box.h"

#include <cstdio>
#include <utility>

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

HeadlessMessageBoxes& HeadlessMessageBoxes::instance() {
    static HeadlessMessageBoxes headless;
    return headless;
}

MessageBoxes& message_boxes() { return installed ? *installed : HeadlessMessageBoxes::instance(); }

MessageBoxes* set_message_boxes(MessageBoxes* boxes) { return std::exchange(installed, boxes); }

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

ScopedBoxOwner::ScopedBoxOwner(QWidget* owner)
    : owner_(owner), thread_(std::this_thread::get_id()), previous_(set_message_boxes(this)) {}

ScopedBoxOwner::~ScopedBoxOwner() { set_message_boxes(previous_); }

Button ScopedBoxOwner::show(const BoxRequest& request) {
    MessageBoxes& form = previous_ ? *previous_ : HeadlessMessageBoxes::instance();
    if (request.owner || std::this_thread::get_id() != thread_) return form.show(request);
    BoxRequest owned = request;
    owned.owner = owner_;
    return form.show(owned);
}

bool ScriptedMessageBoxes::wait_for_shown(std::size_t count, std::chrono::milliseconds limit) {
    std::unique_lock hold(lock_);
    return changed_.wait_for(hold, limit, [&] { return shown.size() >= count; });
}

}  // namespace korvel::ui
