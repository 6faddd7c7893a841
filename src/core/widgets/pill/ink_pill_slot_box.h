#pragma once

#include <QWidget>
#include <functional>

namespace qb {

// The box of one selector slot around the view its owner built. Pointer input passes through to the
// selector; assistive technology sees a button whose press action is `press`.
class InkPillSlotBox : public QWidget {
    Q_OBJECT
public:
    InkPillSlotBox(QWidget* content, std::function<void()> press, QWidget* parent = nullptr);

    QWidget* content() const { return _content; }
    void press() const { _press(); }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _content;
    std::function<void()> _press;
};

} // namespace qb
