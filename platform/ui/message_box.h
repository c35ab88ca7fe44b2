#pragma once
// Message boxes through one interface with three forms: Qt dialogs when a window system is
// there (installed by the Qt layer), a headless form that logs the text and answers the default
// button (the default), and a scripted form for tests. Every form may be called from any thread.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class QWidget;

namespace korvel::ui {

enum class BoxKind { Warning, Information, Confirmation };
enum class Button { Ok = 1, Yes = 6, No = 7 };

struct BoxRequest {
    BoxKind kind;
    std::u16string text;
    std::u16string caption;
    std::vector<Button> buttons;
    Button default_button;
    bool topmost = false;
    // The window the box belongs to: the Qt form shows it over that window, transient for it.
    QWidget* owner = nullptr;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual Button show(const BoxRequest& request) = 0;
};

// The form in use (headless unless another was installed). Not owned.
MessageBoxes& message_boxes();
void set_message_boxes(MessageBoxes* boxes);

// Writes each box to stderr and answers its default button.
class HeadlessMessageBoxes : public MessageBoxes {
public:
    Button show(const BoxRequest& request) override;
};

// Records every box and answers from a queue (the default button once the queue is empty).
class ScriptedMessageBoxes : public MessageBoxes {
public:
    Button show(const BoxRequest& request) override;
    // Waits until `count` boxes have been shown, also by other threads; false when `limit` ran out.
    bool wait_for_shown(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(30));
    std::deque<Button> answers;
    std::vector<BoxRequest> shown;

private:
    std::mutex lock_;
    std::condition_variable changed_;
};

// Installs a scripted form for the lifetime of the object.
class ScopedScriptedBoxes {
public:
    ScopedScriptedBoxes() { set_message_boxes(&boxes); }
    ~ScopedScriptedBoxes() { set_message_boxes(nullptr); }
    ScriptedMessageBoxes boxes;
};

}  // namespace korvel::ui
