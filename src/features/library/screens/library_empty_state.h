#pragma once

#include "toolkit/scroll/scroll_content.h"

#include <QWidget>
#include <functional>

namespace qb {

class EmptyState;

// The empty feed below the anchor: the search found nothing (with the action that clears the filters),
// the library is empty, or the archive is. It fills the viewport's height under the top inset.
class LibraryEmptyState : public QWidget, public ScrollContent {
    Q_OBJECT
public:
    enum class Kind { search, library, archive };

    LibraryEmptyState(Kind kind, std::function<void()> onClearSearch, QWidget* parent = nullptr);

    Kind kind() const { return _kind; }
    void setKind(Kind kind);
    void setTopInset(double topInset);
    // Made at the first setKind, inside the view tree.
    EmptyState* state() const { return _state; }

    ScrollContentLayout layoutContent(double pixels, double viewportExtent, int crossExtent, bool reversed) override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();

    Kind _kind;
    std::function<void()> _onClearSearch;
    double _topInset = 0;
    EmptyState* _state = nullptr;
};

} // namespace qb
