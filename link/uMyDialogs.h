#pragma once
// Warning, information and Yes/No question boxes over the process's message-box form.
#include <string>

namespace korvel::link {

enum TMyDialogTypes { qstn_YesNo_FBtn = 0, qstn_YesNo_SBtn = 1, inf_OkBtn = 2 };

class TMyDialogs {
public:
    const std::u16string& MyCaption() const { return FMyCaption; }
    void SetMyCaption(const std::u16string& value) { FMyCaption = value; }

    // MsgCaption, or MyCaption when it is empty, captions the box; the message-box forms have
    // no owner window, so TRGT_HANDLE and MyHandle select nothing.
    // They raise std::runtime_error with "MyDialogs.<method>: " before the message of a failure.
    void MyAlert(void* TRGT_HANDLE, const std::u16string& MsgText, const std::u16string& MsgCaption,
                 TMyDialogTypes MsgType);
    void MyInformation(void* TRGT_HANDLE, const std::u16string& MsgText, const std::u16string& MsgCaption,
                       TMyDialogTypes MsgType);
    // The button chosen: 6 Yes, 7 No (7 without a box for inf_OkBtn).
    int MyQuestion(void* TRGT_HANDLE, const std::u16string& MsgText, const std::u16string& MsgCaption,
                   TMyDialogTypes MsgType);

    void* MyHandle = nullptr;

private:
    const std::u16string& caption_for(const std::u16string& MsgCaption) const;
    std::u16string FMyCaption;
};

}  // namespace korvel::link
