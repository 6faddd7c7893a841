#include "features/mail/screens/correspondent_row.h"

#include "core/app/l10n/app_localizations.h"
#include "core/utils/formatting/date_formatter.h"
#include "core/widgets/context_actions/context_actions_region.h"
#include "features/mail/scope/mail_scope.h"
#include "features/mail/screens/correspondent_actions.h"
#include "features/mail/screens/correspondent_avatar.h"
#include "features/mail/screens/event_line.h"
#include "features/mail/screens/mail_list_row.h"
#include "toolkit/wall_clock_follower.h"

namespace qb {

namespace {

MailListRow* rowFor(const CorrespondentRow::Fields& fields)
{
    return new MailListRow({.selected = fields.selected,
                            .leading = new CorrespondentAvatar(fields.correspondent, fields.fresh),
                            .title = fields.correspondent.displayName(),
                            .subtitle = new EventLine(fields.correspondent, fields.fresh),
                            .pinned = fields.correspondent.isPinned});
}

} // namespace

CorrespondentRow::CorrespondentRow(Fields fields, QWidget* parent)
    : DepartingRow(new ContextActionsRegion(
                       rowFor(fields),
                       // Built on each opening, from the row as it is then.
                       [this] {
                           return correspondentActions(this, maybeScopeOf<MailScope>(this), _correspondent, [this] {
                               if (_onSendTrack)
                                   _onSendTrack(_correspondent);
                           });
                       },
                       fields.correspondent.displayName()),
                   fields.departing, parent),
      _correspondent(std::move(fields.correspondent)), _fresh(fields.fresh), _onOpen(std::move(fields.onOpen)),
      _onSendTrack(std::move(fields.onSendTrack)), _region(static_cast<ContextActionsRegion*>(child())),
      _row(static_cast<MailListRow*>(_region->child())), _avatar(static_cast<CorrespondentAvatar*>(_row->leading())),
      _line(static_cast<EventLine*>(_row->subtitle())),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { relabel(); })
{
    // The stamp and the description that reads it follow the clock while the row shows.
    new WallClockFollower(this, [this] { relabel(); });
    _row->setOnTap([this] {
        if (_onOpen)
            _onOpen(_correspondent);
    });
}

void CorrespondentRow::apply(const Correspondent& correspondent, bool selected, bool fresh, bool departing)
{
    _correspondent = correspondent;
    _fresh = fresh;
    _row->setSelected(selected);
    _row->setTitle(correspondent.displayName());
    _region->setTitle(correspondent.displayName());
    _row->setPinned(correspondent.isPinned);
    _avatar->set(correspondent, fresh);
    _line->setCorrespondent(correspondent, fresh);
    setDeparting(departing);
    relabel();
}

void CorrespondentRow::relabel()
{
    if (!_texts.get())
        return;
    const AppLocalizations& texts = AppLocalizations::of(this);
    const Timestamp since =
        _correspondent.lastEvent ? _correspondent.lastEvent->timestamp : _correspondent.becameFriendsAt;
    _row->setStamp(DateFormatter::listStamp(since, texts.language(), texts.localeName()));
    _row->describe(EventLine::partsOf(_correspondent, _fresh, texts), _fresh, texts.language());
}

} // namespace qb
