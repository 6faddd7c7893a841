#include "gallery_window.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>
#include <QVariantAnimation>

namespace qb {

int showPage(QWidget& window, const QString& screenshot, QTextStream& out, int okCode, int settleMs,
             std::function<void()> script, std::function<QPixmap()> shot)
{
    window.show();
    QApplication::setActiveWindow(&window);
    QVariantAnimation settle;
    settle.setDuration(settleMs);
    QObject::connect(&settle, &QVariantAnimation::finished, &window, [&] {
        if (screenshot.isEmpty())
            return;
        const QPixmap pixmap = shot ? shot() : window.grab();
        if (!pixmap.save(screenshot)) {
            out << "could not write " << screenshot << '\n';
            QApplication::exit(1);
            return;
        }
        out << "wrote " << screenshot << '\n';
        QApplication::exit(okCode);
    });
    QTimer::singleShot(0, &window, [&] {
        if (script)
            script();
        settle.start();
    });
    return QApplication::exec();
}

} // namespace qb
