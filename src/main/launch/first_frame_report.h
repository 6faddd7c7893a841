#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace qb {

// Tells once that `window` has drawn, and handed to the screen, its first frame in which `shown` holds.
// A window draws a frame where it syncs its backing store: the expose of its native window (the first
// frame once it maps) and its own update request (every frame after). The report follows that sync, so
// it does not matter which widgets painted: one that lies under others is never asked to.
class FirstFrameReport : public QObject {
    Q_OBJECT
public:
    // Set, the application writes "first-paint" on its own line to the standard output once the first
    // frame showing the shell is drawn: what the cold-start benchmark waits for.
    static constexpr const char* variable = "QUILLBAY_REPORT_FIRST_PAINT";

    // Belongs to the window; ends itself once it has reported.
    FirstFrameReport(QWidget* window, std::function<bool()> shown, std::function<void()> report);

    // The shell's first frame on the standard output, when the variable asks for it.
    static void ofTheShellIfAsked(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* _window;
    std::function<bool()> _shown;
    std::function<void()> _report;
    bool _reported = false;
};

} // namespace qb
