#pragma once

#include "toolkit/brightness.h"

#include <QWidget>
#include <array>
#include <memory>

namespace qb {

class DepartingRow;
class RefreshFailure;
class ScrollScaffold;
class ScrollView;

// Scrolling screens under a simulated caption band: a scaffold whose anchored feed is scrolled 8 px (the
// shadow half dissolved, the floating back button and trailing controls) and one scrolled far enough for
// the scroll-to-top button; a pinned header's ground with its band, a strip fading at both ends and a
// viewport dissolve; an armed edge pull and a refresh control holding its loader; the retry notice failed,
// retrying and up to date; a row halfway through its fold. All in one theme.
class ScrollPanel : public QWidget {
    Q_OBJECT
public:
    explicit ScrollPanel(Brightness brightness, QWidget* parent = nullptr);
    ~ScrollPanel() override;

    // Scrolls, pulls, retries and folds what the shot shows; the fold is held halfway.
    void script();

private:
    std::array<ScrollScaffold*, 2> _scaffolds;
    ScrollView* _strip;
    ScrollView* _armed;
    ScrollView* _holding;
    std::array<QWidget*, 3> _noticeStages;
    std::array<std::unique_ptr<RefreshFailure>, 3> _notices;
    DepartingRow* _folding;
};

} // namespace qb
