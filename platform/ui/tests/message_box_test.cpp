/*
 * Checks how message boxes are answered without a screen. The headless kind writes the box to
 * stderr and returns its default button, while the scripted kind records requests and takes
 * answers from a queue. The last test checks which one the global accessor returns inside and
 * outside a scope.
 */
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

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
    // U+0430 must arrive as its UTF-8 bytes D0 B0.
    EXPECT_NE(written.find("Delete \xD0\xB0?"), std::string::npos);
}

TEST(ScriptedMessageBoxes, RecordsAndAnswersFromTheQueue) {
    ScriptedMessageBoxes scripted;
    scripted.answers = {Button::No};
    EXPECT_EQ(scripted.show(question(Button::Yes)), Button::No);
    // The single queued answer is used up, so the request's own default, Yes, comes back.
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

}  // namespace
}  // namespace korvel::ui
