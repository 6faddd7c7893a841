/*
 * Fills the shared list row with the user's own correspondent. The constructor hands the avatar
 * and the summary to the base row and then takes typed pointers back from it. New data comes in
 * through apply, which ends in relabel; the clock and language changes call relabel too, so the
 * title, summary, stamp and description are written in one place.
 */
#include "features/mail/screens/self_row.h"

#include "core/app/l10n/app_localizations.h"
#include "core/utils/formatting/date_formatter.h"
#include "desktop_kit/kit_text.h"
#include "features/mail/mail_texts.h"
#include "features/mail/screens/correspondent_avatar.h"
#include "features/mail/screens/event_line.h"
#include "toolkit/wall_clock_follower.h"

namespace qb {

// The base is built first and reads `fields`, so the correspondent and the callback are moved out
// only after it. The casts rely on leading() and subtitle() returning the widgets just passed in.
SelfRow::SelfRow(Fields fields, QWidget* parent)
    : MailListRow({.selected = fields.selected,
                   .leading = new CorrespondentAvatar(fields.correspondent, fields.fresh),
                   .subtitle = new KitText(QString())},
                  parent),
      _correspondent(std::move(fields.correspondent)), _fresh(fields.fresh), _onOpen(std::move(fields.onOpen)),
      _avatar(static_cast<CorrespondentAvatar*>(leading())), _summary(static_cast<KitText*>(subtitle())),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { relabel(); })
{
    // The stamp and the description that reads it follow the clock while the row shows.
    new WallClockFollower(this, [this] { relabel(); });
    // The function reads `_fresh` each time it runs, so apply changes the flag and updates the
    // summary without setting a new style.
    _summary->setStyle([this](const KitTheme&) { return EventLine::styleFor(this, _fresh); });
    setOnTap([this] {
        if (_onOpen)
            _onOpen(_correspondent);
    });
}

void SelfRow::apply(const Correspondent& correspondent, bool fresh, bool selected)
{
    _correspondent = correspondent;
    _fresh = fresh;
    _avatar->set(correspondent, fresh);
    _summary->update();
    setSelected(selected);
    relabel();
}

void SelfRow::relabel()
{
    if (!_texts.get())
        return;
    const AppLocalizations& texts = AppLocalizations::of(this);
    const Language language = texts.language();
    setTitle(MailTexts::self(language));
    const std::optional<CorrespondentEvent>& last = _correspondent.lastEvent;
    // An event without a media name gives the same general line as no event, but still gets a
    // stamp.
    _summary->setText(last && last->mediaName ? MailTexts::selfSent(language, *last->mediaName)
                                              : MailTexts::tracksToYourself(language));
    setStamp(last ? std::optional(DateFormatter::listStamp(last->timestamp, language, texts.localeName()))
                  : std::nullopt);
    describe({_summary->text()}, _fresh, language);
}

} // namespace qb
