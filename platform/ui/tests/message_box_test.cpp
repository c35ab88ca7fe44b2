#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

#include <thread>

namespace korvel::ui {
namespace {

BoxRequest question(Button default_button) {
    return {BoxKind::Confirmation, u"Delete \u0430?", u"Caption", {Button::Yes, Button::No}, default_button};
}

TEST(HeadlessMessageBoxes, WritesTheBoxAndAnswersTheDefault) {
    HeadlessMessageBoxes headless;
    ::testing::internal::CaptureStderr();
    const Button answer = headless.show(question(Button::No));
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, Button::No);
    EXPECT_NE(written.find("Caption"), std::string::npos);
    EXPECT_NE(written.find("Delete \xD0\xB0?"), std::string::npos);
}

TEST(ScriptedMessageBoxes, RecordsAndAnswersFromTheQueue) {
    ScriptedMessageBoxes scripted;
    scripted.answers = {Button::No};
    EXPECT_EQ(scripted.show(question(Button::Yes)), Button::No);
    EXPECT_EQ(scripted.show(question(Button::Yes)), Button::Yes);
    ASSERT_EQ(scripted.shown.size(), 2u);
    EXPECT_EQ(scripted.shown[1].text, u"Delete \u0430?");
}

TEST(MessageBoxes, HeadlessUnlessAnotherIsInstalled) {
    EXPECT_NE(dynamic_cast<HeadlessMessageBoxes*>(&message_boxes()), nullptr);
    {
        ScopedScriptedBoxes scoped;
        EXPECT_EQ(&message_boxes(), &scoped.boxes);
        message_boxes().show(question(Button::Yes));
        EXPECT_EQ(scoped.boxes.shown.size(), 1u);
    }
    EXPECT_NE(dynamic_cast<HeadlessMessageBoxes*>(&message_boxes()), nullptr);
}

// Boxes of the scope's thread that name no owner get the scope's window; others are passed on as
// they are, and the form in use before comes back at the end.
TEST(ScopedBoxOwner, GivesItsWindowToTheBoxesOfItsThreadThatNameNone) {
    int window = 0, other = 0;  // stand-ins, never used as widgets
    QWidget* const owner = reinterpret_cast<QWidget*>(&window);
    QWidget* const named = reinterpret_cast<QWidget*>(&other);
    ScopedScriptedBoxes scripted;
    {
        const ScopedBoxOwner owned(owner);
        EXPECT_NE(&message_boxes(), &scripted.boxes);
        message_boxes().show(question(Button::Yes));
        BoxRequest with_owner = question(Button::Yes);
        with_owner.owner = named;
        message_boxes().show(with_owner);
        std::thread([] { message_boxes().show(question(Button::No)); }).join();
    }
    EXPECT_EQ(&message_boxes(), &scripted.boxes);
    ASSERT_EQ(scripted.boxes.shown.size(), 3u);
    EXPECT_EQ(scripted.boxes.shown[0].owner, owner);
    EXPECT_EQ(scripted.boxes.shown[1].owner, named);
    EXPECT_EQ(scripted.boxes.shown[2].owner, nullptr) << "another thread's box";
}

}  // namespace
}  // namespace korvel::ui
