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

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qb {

namespace {

TextStyle weighted(TextStyle style, int weight)
{
    style.fontWeight = weight;
    return style;
}

} // namespace

MusicFeedItem::MusicFeedItem(MusicCardData data, MusicFeedItemOptions options, QWidget* parent)
    : QWidget(parent), _data(std::move(data)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { refresh(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { refresh(); })
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 16);
    column->setSpacing(0);
    column->addWidget(header(options));
    column->addSpacing(16);
    _block = new MusicTrackBlock(_data, options.openable, options.glow, options.onOpened, this);
    column->addWidget(_block);
    if (_data.note && !_data.note->isEmpty()) {
        column->addSpacing(12);
        _quote = new NoteQuote(*_data.note, this);
        column->addWidget(_quote);
    } else if (_data.noteRemoved) {
        column->addSpacing(12);
        _removed = new RemovedNote(*_data.noteRemoved, _data.byYou, this);
        column->addWidget(_removed);
    }
    column->addSpacing(16);
    if (options.footer) {
        if (QWidget* footer = options.footer(this))
            column->addWidget(footer);
    }
    refresh();
}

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
    first->addWidget(_when, 1);
    lines->addLayout(first);
    if (_data.unplayed || _data.media.trending()) {
        auto* second = new QHBoxLayout;
        second->setSpacing(0);
        if (_data.unplayed) {
            _notPlayed = plainTextLabel(row);
            second->addWidget(_notPlayed);
        }
        if (_data.unplayed && _data.media.trending()) {
            _separator = plainTextLabel(row);
            second->addWidget(_separator);
        }
        if (_data.media.trending()) {
            _trending = plainTextLabel(row);
            second->addWidget(_trending);
        }
        second->addStretch();
        lines->addLayout(second);
    }
    layout->addLayout(lines, 1);
    for (QWidget* action : options.headerActions)
        layout->addWidget(action, 0, Qt::AlignVCenter);
    return row;
}

void MusicFeedItem::refresh()
{
    if (!_theme.get())
        return;
    const AppLocalizations& texts = AppLocalizations::of(this);
    const TextStyle muted = AppThemeContext::textMuted(this).bodySmall;
    _sender->setText(_data.byYou ? WidgetTexts::sentByYou(texts.language())
                                 : WidgetTexts::sentBy(PersonDisplay::nameOf(_data.from, texts), texts.language()));
    applyTextStyle(_sender, weighted(muted, 500));
    _when->setText(QStringLiteral(", ") +
                   DateFormatter::format(_data.receivedAt, texts.language(), texts.localeName()));
    applyTextStyle(_when, muted);
    if (_notPlayed) {
        _notPlayed->setText(WidgetTexts::notPlayed(texts.language()));
        TextStyle primary = weighted(muted, 500);
        primary.color = ThemeScope::of(this).colorScheme.primary;
        applyTextStyle(_notPlayed, primary);
    }
    if (_separator) {
        _separator->setText(QStringLiteral(" · "));
        applyTextStyle(_separator, muted);
    }
    if (_trending) {
        _trending->setText(WidgetTexts::trending(texts.language()));
        applyTextStyle(_trending, muted);
    }
}

} // namespace qb
