#pragma once

#include "toolkit/brightness.h"

#include <QLocale>
#include <QWidget>
#include <memory>

class QTextStream;

namespace qb {

class InviteLimitDial;
class InviteLinkCard;
class LarkMoorAPI;
struct PendingInvite;

// The invites cards in one theme and language, each on its sheet's card, over an invites scope of the
// mock back end: the home card with its three doors, the create card at rest, with the number field open
// and with its dial held mid-drag, the list, and one invite carrying a letter.
class InvitesPanel : public QWidget {
    Q_OBJECT
public:
    InvitesPanel(Brightness brightness, QLocale::Language language, std::shared_ptr<LarkMoorAPI> api,
                 QWidget* parent = nullptr);

    // Opens the one invite's card for `invite`, taps the middle of one dial and drags another.
    void script(const PendingInvite& invite);
    // The panel as drawn while its number field holds the focus.
    QPixmap shot();

private:
    QWidget* _inviteColumn;
    InviteLimitDial* _editing;
    InviteLimitDial* _dragged;
};

// The page "invites": English light beside Russian dark; with a screenshot path it saves the sheet there
// and quits with `okCode`.
int showInvites(QTextStream& out, const QString& screenshot, int okCode);

} // namespace qb
