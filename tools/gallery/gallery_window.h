#pragma once

#include "core/app/theme/app_density.h"
#include "toolkit/brightness.h"

#include <QGridLayout>
#include <QList>
#include <QPixmap>
#include <QWidget>
#include <functional>

class QTextStream;

namespace qb {

// Saves `pixmap` to `screenshot`, says so, and quits with `okCode`, or with 1 when it could not be written.
void saveShot(const QPixmap& pixmap, const QString& screenshot, QTextStream& out, int okCode);

// Shows `window`; once it is mapped runs `script` and, when a screenshot is asked for, waits `settleMs` on
// the animation timer (for what the script set moving) and saves `shot()` to it, then quits with
// `okCode`, or with 1 when the file could not be written.
int showPage(QWidget& window, const QString& screenshot, QTextStream& out, int okCode, int settleMs = 0,
             std::function<void()> script = {}, std::function<QPixmap()> shot = {});

// One panel per brightness and density, `columns` to a row, each at full size, even where the screen is
// smaller: the screenshot is rendered, not read back.
template <class Panel>
QList<Panel*> fillGrid(QWidget& window, const std::function<Panel*(Brightness, AppDensity)>& make,
                       const QList<AppDensity>& densities, int columns)
{
    QList<Panel*> panels;
    auto* grid = new QGridLayout(&window);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
        for (AppDensity density : densities) {
            Panel* panel = make(brightness, density);
            grid->addWidget(panel, int(panels.size()) / columns, int(panels.size()) % columns);
            panels.append(panel);
        }
    }
    window.resize(grid->sizeHint());
    return panels;
}

} // namespace qb
