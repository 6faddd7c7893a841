#pragma once

#include "toolkit/press_core.h"

#include <QWidget>
#include <functional>

namespace qb {

class KeyboardFocus;

// The box of one selector slot around the view its owner built. Pointer input passes through to the
// selector. Around plain content the box is the slot's button: assistive technology sees it named by the
// content, selected while its slot is, and pressed through `press`; the keyboard reaches it and presses
// it with Enter or Space, and it shows the kit's focus outline while the keyboard focused it. Around
// content that is a control of its own, the content is the button and the box only its frame.
class InkPillSlotBox : public QWidget {
    Q_OBJECT
public:
    InkPillSlotBox(QWidget* content, std::function<void()> press, QWidget* parent = nullptr);
    ~InkPillSlotBox() override;

    QWidget* content() const { return _content; }
    // What a tap on the slot does.
    void press();
    // Whether the box itself is the slot's button (see above), and not kept from assistive technology.
    bool isButton() const;
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    bool showsFocusOutline() const;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _content;
    std::function<void()> _press;
    bool _selected = false;
    // Keys only: the selector under the box takes the pointer.
    PressCore _core;
    KeyboardFocus* _focus;
};

} // namespace qb
