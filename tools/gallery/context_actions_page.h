#pragma once

#include "toolkit/brightness.h"

#include <QWidget>

class QTextStream;

namespace qb {

class KitTile;

// A small mail book at one brightness, its rows wrapped in context action regions, on a frame of its own
// (theme, kit theme, texts, overlay layer). Scripted, one row is right-clicked (the cursor menu with a
// title and a destructive row, the pointer resting on that row) or long-pressed (the actions sheet).
class ContextActionsPanel : public QWidget {
    Q_OBJECT
public:
    ContextActionsPanel(Brightness brightness, bool sheet, QWidget* parent = nullptr);

    // Opens what the panel shows; needs the panel shown.
    void script();

private:
    QList<KitTile*> _rows;
    bool _sheet;
};

// The page "context-actions" of the gallery: the menu and the sheet, light above dark; with a screenshot
// path it saves the sheet of panels there and quits with `okCode`.
int showContextActions(QTextStream& out, const QString& screenshot, int okCode);

} // namespace qb
