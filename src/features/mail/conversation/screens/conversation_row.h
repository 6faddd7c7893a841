#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "features/mail/conversation/screens/thread_letter.h"

#include <QDate>
#include <QLocale>
#include <QWidget>
#include <optional>

namespace qb {

class ContentColumn;
class KitText;

// One row of the letter list, top to bottom: the room under the window chrome, a day's label, a letter,
// the room above the compose bar.
struct ConversationRow {
    enum class Kind { space, day, letter };

    Kind kind = Kind::space;
    QString key;
    double space = 0;                                // space
    QDate day = {};                                  // day
    QDate today = {};                                // day: what its label counts from
    std::optional<ThreadLetter::Fields> letter = {}; // letter
    bool gapAbove = false;                           // letter: not the first of its day
};

// A row of the letter list as its kind draws it. Letters are centred in a 640 px column, 16 px from the
// sides; a day's label is upper-cased, centred and muted.
class ConversationRowView : public QWidget {
    Q_OBJECT
public:
    static constexpr int sideInset = 16;
    static constexpr int letterGap = 12;
    static constexpr int dayPadding = 16;

    explicit ConversationRowView(const ConversationRow& row, QWidget* parent = nullptr);

    void apply(const ConversationRow& row);

    ThreadLetter* letter() const { return _letter; }
    KitText* dayText() const { return _dayText; }

    // "Today", "Yesterday" (the calendar day before), else the month and day, with the year when it is
    // not this year's.
    static QString dayLabel(QDate day, QDate today, Language language, const QLocale& locale);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relabel();

    ConversationRow::Kind _kind;
    double _space = 0;
    QDate _day;
    QDate _today;
    bool _gapAbove = false;
    ThreadLetter* _letter = nullptr;
    ContentColumn* _column = nullptr;
    KitText* _dayText = nullptr;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
