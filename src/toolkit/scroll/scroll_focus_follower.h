#pragma once

#include <QObject>

class QWidget;

namespace qb {

class ScrollView;

// Keeps keyboard focus in sight: when focus lands on a widget in the view's content that is not wholly
// shown, the view scrolls it in. Focus given by a pointer press is left where it is: the person already
// sees what they pressed.
class ScrollFocusFollower : public QObject {
    Q_OBJECT
public:
    explicit ScrollFocusFollower(ScrollView* view);

private:
    void follow(QWidget* focus);
};

} // namespace qb
