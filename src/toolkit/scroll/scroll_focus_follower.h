#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace qb {

class ScrollView;
struct ScrollNotification;

// Keeps keyboard focus in sight: when focus lands on a widget in the view's content that is not wholly
// shown in the part of the viewport nothing floats over (ScrollCover), the view scrolls it in, and keeps it
// there while the content settles around it (rows built near it measure other than their guess) until the
// person scrolls. Focus moved while the window's last input was a pointer's is left where it is: the person
// already sees what they pressed.
class ScrollFocusFollower : public QObject {
    Q_OBJECT
public:
    explicit ScrollFocusFollower(ScrollView* view);

    // Marks `block` (a letter of a thread) as read whole: a control in it focused by key brings all of it
    // into view where it fits, so what it shows that takes no focus (a note, a reaction) is seen too.
    static void revealWhole(QWidget* block);

private:
    void follow(QWidget* focus);
    void heard(const ScrollNotification& notification);
    void reveal(ScrollView& view, QWidget* focus);

    // The widget the keyboard focused, while the view keeps it in sight.
    QPointer<QWidget> _kept;
    // The view is starting a scroll of this follower's.
    bool _revealing = false;
};

} // namespace qb
