#pragma once

#include "gallery_frame.h"
#include "toolkit/brightness.h"
#include "toolkit/navigation/adaptive_page.h"

#include <QLocale>

#include <QWidget>
#include <memory>

class QTemporaryDir;
class QTextStream;

namespace qb {

class LarkMoorAPI;
class ProfileStateController;
struct Dependencies;
class ShellScreen;
class WindowButtonsLayer;

// What a shell window starts with beyond its size: the tab and the page open there, its language, and
// optionally the services and the profile a whole screen needs (the composer's drafts, the account).
struct ShellWindowOptions {
    int tab = 1;
    PagePtr page = {};
    QLocale::Language language = QLocale::English;
    std::shared_ptr<const Dependencies> services = {};
    std::shared_ptr<ProfileStateController> profile = {};
};

// A window of the page "shell": the signed-in shell under the caption band with the real caption buttons,
// over `api`, whose lived world has fresh shares and new mail, so both dots show. Its preferences live in
// a file of `folder` unless the options bring services. Each is a window of its own: the shell lays out by
// the window's width.
class ShellWindow : public QWidget {
    Q_OBJECT
public:
    ShellWindow(Brightness brightness, const QTemporaryDir& folder, const QString& name, QSize size,
                std::shared_ptr<LarkMoorAPI> api, ShellWindowOptions options = {});
    ~ShellWindow() override;

    ShellScreen& shell() const { return *_shell; }
    // Drags the sidebar's edge to the icon rail.
    void dragToRail();
    // Clicks the Mail cell of the floating bar, then holds the compose button pulled up and to the left.
    void tapMailAndTugCompose();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    GalleryFrame _frame;
    WindowButtonsLayer* _buttons;
    ShellScreen* _shell;
};

// The page "shell", light above dark: the wide window in text mode on the mail space (master and detail
// with its placeholder), a middle one with the sidebar dragged to the icon rail, and a narrow one with the
// floating bar after a click on Mail, its compose button held in a drag. With a screenshot path it saves
// the sheet there and quits with `okCode`.
int showShell(QTextStream& out, const QString& screenshot, int okCode);

} // namespace qb
