#pragma once

#include "toolkit/brightness.h"

#include <QLocale>
#include <QWidget>

class QTextStream;

namespace qb {

class TextFieldController;

// The mail book's parts in one theme and language: the panel with friends and without, the search field
// with a query, the loaded book, the search that found nobody and the empty book.
class MailBookPanel : public QWidget {
    Q_OBJECT
public:
    MailBookPanel(Brightness brightness, QLocale::Language language, QWidget* parent = nullptr);
    ~MailBookPanel() override;

private:
    TextFieldController* _query;
};

// The page "mail-book": English light beside Russian dark; with a screenshot path it saves the sheet
// there and quits with `okCode`.
int showMailBook(QTextStream& out, const QString& screenshot, int okCode);

} // namespace qb
