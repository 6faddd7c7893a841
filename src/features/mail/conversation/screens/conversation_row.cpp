/*
 * Builds and lays out one row of the letter list: bare space, a day's label or a letter. The kind
 * is fixed at construction and decides which children exist, while apply carries new values into
 * the same widget. heightForWidth and resizeEvent use the same insets and gap and have to change
 * together, or the content no longer fits the height the row asked for.
 */
#include "features/mail/conversation/screens/conversation_row.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/utils/formatting/date_skeleton.h"
#include "core/widgets/context_actions/themed_text.h"
#include "core/widgets/layout/content_column.h"
#include "desktop_kit/kit_text.h"
#include "features/mail/mail_texts.h"
#include "toolkit/scroll/scroll_focus_follower.h"

namespace qb {

ConversationRowView::ConversationRowView(const ConversationRow& row, QWidget* parent)
    : QWidget(parent), _kind(row.kind),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { relabel(); })
{
    switch (_kind) {
    case ConversationRow::Kind::space:
        break;
    case ConversationRow::Kind::day:
        _dayText = themedText({}, &AppThemeContext::textMuted, &TextTheme::labelSmall);
        _dayText->setParent(this);
        _dayText->setAlignment(Qt::AlignHCenter);
        break;
    case ConversationRow::Kind::letter:
        _letter = new ThreadLetter(*row.letter);
        // Read by key, a letter shows whole: its note and reaction take no focus of their own.
        ScrollFocusFollower::revealWhole(_letter);
        _column = new ContentColumn(_letter, false, this);
        break;
    }
    // First values take the same path as later ones, so the children must be built before this.
    apply(row);
}

// The row must be of the kind this view was built for: _kind stays as it is, and a letter view
// reads row.letter without checking it.
void ConversationRowView::apply(const ConversationRow& row)
{
    // Compared before the old values are overwritten just below.
    const bool resized = row.space != _space || row.gapAbove != _gapAbove;
    _space = row.space;
    _gapAbove = row.gapAbove;
    if (_kind == ConversationRow::Kind::day && (row.day != _day || row.today != _today)) {
        _day = row.day;
        _today = row.today;
        relabel();
    }
    if (_letter)
        _letter->setFields(*row.letter);
    if (resized)
        updateGeometry();
}

// With 1 January 2025 as today, 31 December 2024 is still "Yesterday", because that test comes
// before the one on the year; 30 December 2024 is written with its year.
QString ConversationRowView::dayLabel(QDate day, QDate today, Language language, const QLocale& locale)
{
    if (day == today)
        return MailTexts::today(language);
    if (day == today.addDays(-1))
        return MailTexts::yesterday(language);
    return formatSkeleton(day.startOfDay(), day.year() == today.year() ? DateSkeleton::MMMMd : DateSkeleton::yMMMd,
                          locale);
}

// A language change reaches rows of each kind, so those without a label, or without a day yet, are
// passed over.
void ConversationRowView::relabel()
{
    if (!_dayText || !_day.isValid())
        return;
    _dayText->setText(dayLabel(_day, _today, AppLocalizationsScope::languageAt(this), locale()).toUpper());
}

QSize ConversationRowView::sizeHint() const
{
    // Before the row has a width, the height is worked out for 400 px.
    return {int(ContentColumn::maxWidth) + 2 * sideInset, heightForWidth(width() > 0 ? width() : 400)};
}

int ConversationRowView::heightForWidth(int width) const
{
    switch (_kind) {
    case ConversationRow::Kind::space:
        return int(std::ceil(_space));
    case ConversationRow::Kind::day:
        return 2 * dayPadding + _dayText->sizeHint().height();
    case ConversationRow::Kind::letter:
        // At a width of 400 the letter gets 368, and 12 px are added above it unless it is the
        // first of its group.
        return (_gapAbove ? letterGap : 0) + _column->heightForWidth(std::max(width - 2 * sideInset, 0));
    }
    return 0;
}

void ConversationRowView::resizeEvent(QResizeEvent*)
{
    if (_dayText)
        _dayText->setGeometry(sideInset, dayPadding, width() - 2 * sideInset, _dayText->sizeHint().height());
    if (_column) {
        const int top = _gapAbove ? letterGap : 0;
        _column->setGeometry(sideInset, top, width() - 2 * sideInset, height() - top);
    }
}

} // namespace qb
