#pragma once

#include "features/shell/screens/space_screens.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace qb {

class BottomBarStateController;
class LarkMoorAPI;
class ShellSpaces;
class ShellUI;

// What a signed-in user sees: the selected tab and the three spaces with their page stacks, published with
// the library, mail and invites to the screens below. It opens `page` in the space of tab `tab` at start.
// Selecting the selected tab again scrolls its space's root screen to the top when the space shows its
// root, and otherwise takes the space back to its root.
class ShellScreen : public QWidget {
    Q_OBJECT
public:
    explicit ShellScreen(std::shared_ptr<LarkMoorAPI> api, int tab = 0, PagePtr page = {}, QWidget* parent = nullptr);
    ~ShellScreen() override;

    BottomBarStateController& bottomBar() const { return *_bottomBar; }
    ShellSpaces& spaces() const { return *_spaces; }
    // Gone once the shell is taken out of the view tree.
    ShellUI& ui() const { return *_ui; }

    // The composer with a blank intent; once it closes, the library, mail and invites load again.
    void compose();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void reselected();
    [[nodiscard]] static QCoro::Task<> _compose(QPointer<ShellScreen> self);
    void _refreshAfterComposer();

    BottomBarStateController* _bottomBar;
    std::unique_ptr<ShellSpaces> _spaces;
    SpacePageFactory _pages;
    ShellUI* _ui;
};

} // namespace qb
