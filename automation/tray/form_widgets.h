#pragma once
// Two controls of the window that Qt has no class for: a radio group with an item index, and a
// label that runs a function when clicked.
#include <QGroupBox>
#include <QLabel>

#include <functional>

#include "automation/tray/fServerWnd_texts.h"

class QButtonGroup;

namespace korvel::automation {

class RadioGroup : public QGroupBox {
public:
    RadioGroup(const char* name, server_wnd_texts::Lines items, QWidget* parent);
    // The chosen item, -1 for none.
    int ItemIndex() const;
    // An index outside the items chooses none.
    void SetItemIndex(int index);

private:
    QButtonGroup* buttons_;
};

class LinkLabel : public QLabel {
public:
    LinkLabel(const char* text, std::function<void()> on_click, QWidget* parent);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> on_click_;
};

}  // namespace korvel::automation
