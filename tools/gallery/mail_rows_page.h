#pragma once

#include "toolkit/brightness.h"

#include <QLocale>
#include <QWidget>

class QTextStream;

namespace qb {

class CorrespondentRow;

// The mail book's rows in one theme and language: the own row, a friend row for each kind of last
// event, fresh, pinned and selected rows, a row's context menu and a row halfway through its departure.
class MailRowsPanel : public QWidget {
    Q_OBJECT
public:
    MailRowsPanel(Brightness brightness, QLocale::Language language, QWidget* parent = nullptr);

    // Opens the menu of one row and starts another's departure, held halfway.
    void script();

private:
    CorrespondentRow* _menuRow = nullptr;
    CorrespondentRow* _leaving = nullptr;
};

// The page "mail-rows": English light beside Russian dark; with a screenshot path it saves the sheet
// there and quits with `okCode`.
int showMailRows(QTextStream& out, const QString& screenshot, int okCode);

} // namespace qb
