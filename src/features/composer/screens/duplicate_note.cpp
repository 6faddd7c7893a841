/*
 * Keeps a note about earlier sends in step with the composer's state, the language and the clock.
 * Each of the three calls refresh, which builds the text with textFor and treats an empty text as
 * hidden. The crossfade's state, a bool, records whether a note is up, and _text points into the
 * note on show or is null.
 */
#include "features/composer/screens/duplicate_note.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/utils/formatting/date_formatter.h"
#include "core/widgets/music_card/person_display.h"
#include "core/widgets/states/state_crossfade.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text.h"
#include "features/composer/composer_texts.h"
#include "features/composer/screens/composer_glyphs.h"
#include "toolkit/wall_clock_follower.h"

#include <QHBoxLayout>

namespace qb {

DuplicateNote::DuplicateNote(QWidget* parent)
    : QWidget(parent), _crossfade(new StateCrossfade),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { refresh(); }),
      _composer(this, &ComposerScope::stateChanged, [this](ComposerScope&) { refresh(); })
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_crossfade);
    // Gives the crossfade a false state from the start, which refresh compares against.
    _crossfade->setContent(false, new QWidget);
    // The note for a single send holds a formatted date, so its wording can change with time
    // alone.
    new WallClockFollower(this, [this] { refresh(); });
}

QString DuplicateNote::textFor(const ComposerState& state, const AppLocalizations& texts)
{
    if (!state.media)
        return {};
    QList<PreviousSend> matches;
    // Matches by the recipient's id and keeps the order of previousSends. With sends to A, B and
    // C, and A and C chosen, the text is the prefix followed by "A, C"; with only A chosen it
    // names A and the time of that send.
    for (const PreviousSend& send : state.previousSends) {
        if (state.selectedRecipientIds.contains(send.recipient.id))
            matches.append(send);
    }
    if (matches.isEmpty())
        return {};
    const bool album = state.media->kind() == MediaKind::album;
    if (matches.size() == 1) {
        const PreviousSend& only = matches.first();
        return texts.composerDuplicateOne(album ? QStringLiteral("album") : QStringLiteral("track"),
                                          PersonDisplay::nameOf(only.recipient, texts),
                                          DateFormatter::listStamp(only.sentAt, texts.language(), texts.localeName()));
    }
    QStringList names;
    for (const PreviousSend& send : matches)
        names.append(PersonDisplay::nameOf(send.recipient, texts));
    const QString prefix =
        album ? ComposerTexts::albumWentOutTo(texts.language()) : ComposerTexts::trackWentOutTo(texts.language());
    return prefix + names.join(QStringLiteral(", "));
}

void DuplicateNote::refresh()
{
    const ComposerScope* scope = _composer.get();
    const AppLocalizationsScope* texts = _texts.get();
    if (!scope || !texts)
        return;
    const QString text = textFor(scope->state(), texts->localizations());
    const bool shown = !text.isEmpty();
    // A note already up changes its text in place, so choosing another friend does not start a new
    // fade.
    if (shown && _text && _crossfade->state().toBool()) {
        _text->setText(text);
        _text->updateGeometry();
        return;
    }
    // Reached with equal values when the note is hidden and stays so; there is nothing to swap.
    if (shown == _crossfade->state().toBool())
        return;
    // Cleared before the swap because it points into the outgoing note, which the crossfade may
    // destroy. makeNote sets it again when a note is to be shown; otherwise it stays null and
    // text() is empty at once, even during a fade.
    _text = nullptr;
    _crossfade->setContent(shown, shown ? makeNote(text) : new QWidget);
}

QWidget* DuplicateNote::makeNote(const QString& text)
{
    auto* note = new QWidget;
    auto* row = new QHBoxLayout(note);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* icon = new KitIcon(ComposerGlyphs::earlierSends, 14);
    row->addWidget(icon, 0, Qt::AlignTop);
    // The style callback looks up its theme from the note, the widget that holds the text, and not
    // from this object.
    _text = new KitText(text, [note](const KitTheme&) { return AppThemeContext::textMuted(note).bodySmall; });
    _text->setWrapping(true, 2);
    row->addWidget(_text, 1);
    return note;
}

QString DuplicateNote::text() const
{
    return _text ? _text->text() : QString();
}

} // namespace qb
