#pragma once

#include "toolkit/brightness.h"

#include <QList>
#include <QWidget>

namespace qb {

// App sheets, dialogs, toasts and moderation views at one brightness, each on a stage of its own (a frame
// with its own overlay layer and toaster): the report sheet over a dimmed page, a scrollable sheet with
// a back header, a sheet beside a scripted hinge, the block question, an error toast, and the removed
// note without and with its rule.
class SheetsPanel : public QWidget {
    Q_OBJECT
public:
    explicit SheetsPanel(Brightness brightness, QWidget* parent = nullptr);

    // Opens what the picture shows; needs the panel shown.
    void script();

private:
    QWidget* stage(const QString& caption);

    QList<QWidget*> _stages;
};

} // namespace qb
