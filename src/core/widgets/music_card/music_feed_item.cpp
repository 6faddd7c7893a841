/*
 * Builds the widgets of a letter's card once and refills them for another letter. The constructor
 * stacks header, track block, quote and footer in one column, then arrange() decides which parts
 * show and refresh() writes texts and styles. setData() runs the same two after it has replaced
 * _data, which both of them read. A theme or language change runs refresh() alone, and the wall
 * clock runs just refreshAge().
 */
#include "core/widgets/music_card/music_feed_item.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/utils/formatting/date_formatter.h"
#include "core/widgets/moderation/removed_note.h"
#include "core/widgets/music_card/music_track_block.h"
#include "core/widgets/music_card/note_quote.h"
#include "core/widgets/music_card/person_display.h"
#include "core/widgets/music_card/user_avatar.h"
#include "core/widgets/text_label.h"
#include "core/widgets/widget_texts.h"
#include "toolkit/wall_clock_follower.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qb {

namespace {

// The style is taken by value, so the caller's own copy keeps its weight.
TextStyle weighted(TextStyle style, int weight)
{
    style.fontWeight = weight;
    return style;
}

} // namespace

// The two scope links are the last fields declared, so they are destroyed before the data and
// pointers their callbacks use.
MusicFeedItem::MusicFeedItem(MusicCardData data, MusicFeedItemOptions options, QWidget* parent)
    : QWidget(parent), _data(std::move(data)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { refresh(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { refresh(); })
{
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 16, 0, 16);
    _column->setSpacing(0);
    _column->addWidget(header(options));
    _column->addSpacing(16);
    _block = new MusicTrackBlock(_data, options.openable, options.glow, options.onOpened, this);
    _column->addWidget(_block);
    // Starts without height; arrange() opens it when a note or a notice follows.
    _noteGap = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    _column->addItem(_noteGap);
    _quote = new NoteQuote(QString(), this);
    _column->addWidget(_quote);
    _column->addSpacing(16);
    // Both the factory and the widget it returns may be missing, and then the column ends with the
    // spacing above.
    if (options.footer) {
        if (QWidget* footer = options.footer(this))
            _column->addWidget(footer);
    }
    arrange();
    refresh();
    // The card tells the letter's age as it is now while it shows, and when it shows again.
    new WallClockFollower(this, [this] { refreshAge(); });
}

void MusicFeedItem::setData(MusicCardData data)
{
    // An equal letter changes nothing but its age, so the parts stay as they are and no hover fade
    // in the block is cut short.
    if (data == _data) {
        refreshAge();
        return;
    }
    _data = std::move(data);
    const AppLocalizations& texts = AppLocalizations::of(this);
    // Neither arrange() nor refresh() touches the avatar, so the new person is handed over here.
    _avatar->setPerson(PersonDisplay::initialOf(PersonDisplay::nameOf(_data.from, texts)), _data.from.avatarUrl);
    _block->setData(_data);
    arrange();
    refresh();
}

void MusicFeedItem::arrange()
{
    _notPlayed->setVisible(_data.unplayed);
    // The dot needs a text on both sides: a letter that is unplayed but not trending shows its one
    // text without it.
    _separator->setVisible(_data.unplayed && _data.media.trending());
    _trending->setVisible(_data.media.trending());
    _secondLine->setVisible(_data.unplayed || _data.media.trending());
    // A missing note and an empty one count the same here: hasNote() is false for both.
    _quote->setVisible(hasNote());
    if (hasNote())
        _quote->setText(*_data.note);
    // A removed note is rare: its notice is made when needed and goes when it is not.
    std::optional<std::pair<ModerationRule, bool>> removed;
    // A note that is present wins over a removal, so the quote and the notice are never shown
    // together.
    if (!hasNote() && _data.noteRemoved)
        removed = std::pair(*_data.noteRemoved, _data.byYou);
    // The pair of rule and byYou is all the notice is made from, so it is made again only when one
    // of them changes. Deleting the widget also takes it out of the column.
    if (removed != _removedFor) {
        delete _removed;
        _removed = nullptr;
        _removedFor = removed;
        if (removed) {
            _removed = new RemovedNote(removed->first, removed->second, this);
            // Placed right after the quote, which is hidden in this case, so the notice stands
            // under the same gap.
            _column->insertWidget(_column->indexOf(_quote) + 1, _removed);
        }
    }
    // For example, a letter with neither note nor notice gets 0, which leaves just the fixed 16 px
    // under the block.
    const int gap = hasNote() || _removed ? 12 : 0;
    if (_noteGap->sizeHint().height() != gap) {
        _noteGap->changeSize(0, gap, QSizePolicy::Minimum, QSizePolicy::Fixed);
        // A spacer does not tell its layout about a new size; without this the old gap would stay
        // until something else caused a new layout.
        _column->invalidate();
    }
}

// Runs once, from the constructor, and looks the texts up from the parent widget. The labels are
// left empty for refresh() to fill.
QWidget* MusicFeedItem::header(const MusicFeedItemOptions& options)
{
    const AppLocalizations& texts = AppLocalizations::of(parentWidget());
    const QString name = PersonDisplay::nameOf(_data.from, texts);
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    _avatar =
        new UserAvatar(PersonDisplay::initialOf(name), UserAvatarSize::inline_, {.imageUrl = _data.from.avatarUrl});
    layout->addWidget(_avatar);

    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    auto* first = new QHBoxLayout;
    first->setSpacing(0);
    _sender = plainTextLabel(row);
    _when = plainTextLabel(row);
    first->addWidget(_sender);
    // The stretch gives the age all the width that is left, so it begins directly after the
    // sender.
    first->addWidget(_when, 1);
    lines->addLayout(first);
    // Every part of the second line is made once; a card shows those its letter has.
    _secondLine = new QWidget(row);
    auto* second = new QHBoxLayout(_secondLine);
    second->setContentsMargins(0, 0, 0, 0);
    second->setSpacing(0);
    _notPlayed = plainTextLabel(_secondLine);
    _separator = plainTextLabel(_secondLine);
    _trending = plainTextLabel(_secondLine);
    second->addWidget(_notPlayed);
    second->addWidget(_separator);
    second->addWidget(_trending);
    second->addStretch();
    lines->addWidget(_secondLine);
    layout->addLayout(lines, 1);
    // The lines before them take the spare width, which pushes the actions to the end of the row.
    // Adding them to the layout makes them children of the row, so they go with the card.
    for (QWidget* action : options.headerActions)
        layout->addWidget(action, 0, Qt::AlignVCenter);
    return row;
}

void MusicFeedItem::refresh()
{
    // Without a theme there is nothing to style with, and the texts wait as well.
    if (!_theme.get())
        return;
    const AppLocalizations& texts = AppLocalizations::of(this);
    const TextStyle muted = AppThemeContext::textMuted(this).bodySmall;
    _sender->setText(_data.byYou ? WidgetTexts::sentByYou(texts.language())
                                 : WidgetTexts::sentBy(PersonDisplay::nameOf(_data.from, texts), texts.language()));
    applyTextStyle(_sender, weighted(muted, 500));
    refreshAge();
    applyTextStyle(_when, muted);
    _notPlayed->setText(WidgetTexts::notPlayed(texts.language()));
    TextStyle primary = weighted(muted, 500);
    primary.color = ThemeScope::of(this).colorScheme.primary;
    applyTextStyle(_notPlayed, primary);
    _separator->setText(QStringLiteral(" · "));
    applyTextStyle(_separator, muted);
    _trending->setText(WidgetTexts::trending(texts.language()));
    applyTextStyle(_trending, muted);
}

void MusicFeedItem::refreshAge()
{
    // Checked here too, because the clock and setData() call this without passing through
    // refresh().
    if (!_texts.get())
        return;
    const AppLocalizations& texts = AppLocalizations::of(this);
    // The comma belongs to this label since the sender stands right before it with no spacing
    // between them.
    _when->setText(QStringLiteral(", ") +
                   DateFormatter::format(_data.receivedAt, texts.language(), texts.localeName()));
}

} // namespace qb
