/*
 * Drives the alert, information and question calls of TMyDialogs and checks the box request each
 * one produces. The fixture puts scripted boxes in place of real ones, so a call records its
 * request in a shared list and takes its answer from a queue. The last test installs boxes that
 * throw instead, to see how a failure comes back to the caller.
 */
#include "link/uMyDialogs.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/message_box.h"

namespace korvel::link {
namespace {

using ui::BoxKind;
using ui::Button;

class DialogsTest : public ::testing::Test {
protected:
    // A call with an empty caption falls back to this one; the first test shows it beside a call
    // that brings its own.
    DialogsTest() { dialogs.SetMyCaption(u"Default"); }
    ui::ScopedScriptedBoxes scripted;
    // Refers into `scripted`, so it must stay declared after it: members are built in declaration
    // order.
    std::vector<ui::BoxRequest>& shown = scripted.boxes.shown;
    TMyDialogs dialogs;
};

TEST_F(DialogsTest, AlertAndInformationShowOneOkBox) {
    dialogs.MyAlert(nullptr, u"alert", u"", inf_OkBtn);
    dialogs.MyInformation(nullptr, u"info", u"Own", inf_OkBtn);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, BoxKind::Warning);
    EXPECT_EQ(shown[0].text, u"alert");
    EXPECT_EQ(shown[0].caption, u"Default");
    EXPECT_EQ(shown[0].buttons, std::vector<Button>{Button::Ok});
    EXPECT_EQ(shown[0].default_button, Button::Ok);
    EXPECT_EQ(shown[1].kind, BoxKind::Information);
    EXPECT_EQ(shown[1].caption, u"Own");
}

// Each box is shown over the window the call names, so it opens over that window.
TEST_F(DialogsTest, EveryBoxBelongsToTheWindowItNames) {
    int window = 0;  // a stand-in handle, never used as a widget
    void* const owner = &window;
    dialogs.MyAlert(owner, u"a", u"", inf_OkBtn);
    dialogs.MyInformation(owner, u"i", u"", inf_OkBtn);
    dialogs.MyQuestion(owner, u"q", u"", qstn_YesNo_FBtn);
    dialogs.MyAlert(nullptr, u"none", u"", inf_OkBtn);
    ASSERT_EQ(shown.size(), 4u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(static_cast<void*>(shown[i].owner), owner) << i;
    EXPECT_EQ(shown[3].owner, nullptr);
}

TEST_F(DialogsTest, AlertAndInformationShowNothingForQuestions) {
    for (auto type : {qstn_YesNo_FBtn, qstn_YesNo_SBtn}) {
        dialogs.MyAlert(nullptr, u"x", u"", type);
        dialogs.MyInformation(nullptr, u"x", u"", type);
    }
    EXPECT_TRUE(shown.empty());
}

// With no answer queued the scripted box gives its default button, so the loop checks both the
// default and the returned number. The queued answers then oppose the defaults: Yes answered with
// No gives 7, and No answered with Yes gives 6, which shows that the answer is returned and not
// the default.
TEST_F(DialogsTest, QuestionDefaultButtonAndAnswer) {
    const struct {
        TMyDialogTypes type;
        Button default_button;
    } cases[] = {{qstn_YesNo_FBtn, Button::Yes}, {qstn_YesNo_SBtn, Button::No}};
    for (const auto& c : cases) {
        shown.clear();
        EXPECT_EQ(dialogs.MyQuestion(nullptr, u"sure?", u"", c.type), static_cast<int>(c.default_button));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, BoxKind::Confirmation);
        EXPECT_EQ(shown[0].buttons, (std::vector<Button>{Button::Yes, Button::No}));
        EXPECT_EQ(shown[0].default_button, c.default_button);
    }
    scripted.boxes.answers = {Button::No, Button::Yes};
    EXPECT_EQ(dialogs.MyQuestion(nullptr, u"sure?", u"", qstn_YesNo_FBtn), 7);
    EXPECT_EQ(dialogs.MyQuestion(nullptr, u"sure?", u"", qstn_YesNo_SBtn), 6);
}

// The result 7 is the number of No, so a caller that passes an unsuitable type reads a refusal.
TEST_F(DialogsTest, QuestionWithOkTypeGivesNoWithoutABox) {
    EXPECT_EQ(dialogs.MyQuestion(nullptr, u"x", u"", inf_OkBtn), 7);
    EXPECT_TRUE(shown.empty());
}

class FailingBoxes : public ui::MessageBoxes {
public:
    ui::Button show(const ui::BoxRequest&) override { throw std::runtime_error("no display"); }
};

TEST(Dialogs, FailuresCarryTheMethodPrefix) {
    FailingBoxes failing;
    ui::set_message_boxes(&failing);
    TMyDialogs dialogs;
    const auto message = [](auto&& call) {
        try {
            call();
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message([&] { dialogs.MyAlert(nullptr, u"x", u"", inf_OkBtn); }), "MyDialogs.MyAlert: no display");
    EXPECT_EQ(message([&] { dialogs.MyInformation(nullptr, u"x", u"", inf_OkBtn); }),
              "MyDialogs.MyInformation: no display");
    EXPECT_EQ(message([&] { dialogs.MyQuestion(nullptr, u"x", u"", qstn_YesNo_FBtn); }),
              "MyDialogs.MyQuestion: no display");
    // `failing` lives on this stack frame, so it is taken out of use before the test returns; the
    // checks above are non-fatal and cannot skip this line.
    ui::set_message_boxes(nullptr);
}

}  // namespace
}  // namespace korvel::link
