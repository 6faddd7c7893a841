/*
 * Shows a window, runs its script from the event loop and, after the settle time, writes the
 * screenshot and ends the loop; without a screenshot path the window stays open.
 */
#include "gallery_window.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>
#include <QVariantAnimation>

namespace qb {

void saveShot(const QPixmap& pixmap, const QString& screenshot, QTextStream& out, int okCode)
{
    const bool saved = pixmap.save(screenshot);
    out << (saved ? "wrote " : "could not write ") << screenshot << '\n';
    out.flush();
    QApplication::exit(saved ? okCode : 1);
}

int showPage(QWidget& window, const QString& screenshot, QTextStream& out, int okCode, int settleMs,
             std::function<void()> script, std::function<QPixmap()> shot)
{
    window.show();
    QApplication::setActiveWindow(&window);
    QVariantAnimation settle;
    settle.setDuration(settleMs);
    // Capturing locals by reference works because exec() below keeps this call on the stack until
    // the application quits.
    QObject::connect(&settle, &QVariantAnimation::finished, &window, [&] {
        if (screenshot.isEmpty())
            return;
        saveShot(shot ? shot() : window.grab(), screenshot, out, okCode);
    });
    QTimer::singleShot(0, &window, [&] {
        if (script)
            script();
        settle.start();
    });
    return QApplication::exec();
}

} // namespace qb
