#pragma once
// Two controls of the window that Qt has no class for: a radio group with an item index, and a
// label that runs a function when clicked; and the fitting of a control's text to its size.
#include <QGroupBox>
#include <QLabel>

#include <functional>

#include "automation/tray/fServerWnd_texts.h"

class QButtonGroup;
class QPlainTextEdit;

namespace korvel::automation {

// Keeps the text of a control readable whole in the size the layout gives it: each time the
// control is resized, its font (the same family) is made smaller than the window's, in half
// points down to kSmallestPoints, until `fits` holds.
constexpr double kSmallestPoints = 6;
void fit_text_to_size(QWidget* control, std::function<bool(const QWidget&)> fits);

// Every line of the memo shows at once, none cut at the side.
void fit_memo_to_size(QPlainTextEdit* memo);

class RadioGroup : public QGroupBox {
public:
    // The items in `columns` columns, filled row by row; each item's text fits its width.
    RadioGroup(const char* name, server_wnd_texts::Lines items, QWidget* parent, int columns = 1);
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
