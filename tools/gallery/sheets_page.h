#pragma once

#include "toolkit/brightness.h"

#include <QList>
#include <QTemporaryDir>
#include <QWidget>

namespace qb {

// App sheets, dialogs, toasts and moderation views at one brightness, each on a stage of its own (a frame
// with its own overlay layer and toaster): the report sheet over a dimmed page in its reasons and sent
// stages, a scrollable sheet with a back header, a sheet beside a scripted hinge, a sheet held mid-drag,
// the block question, an error toast, and the removed note without and with its rule.
class SheetsPanel : public QWidget {
    Q_OBJECT
public:
    explicit SheetsPanel(Brightness brightness, QWidget* parent = nullptr);

    // Opens what the picture shows; needs the panel shown.
    void script();

private:
    QWidget* stage(const QString& caption);

    QTemporaryDir _folder; // the mock environment's preferences and response store
    QList<QWidget*> _stages;
};

} // namespace qb
