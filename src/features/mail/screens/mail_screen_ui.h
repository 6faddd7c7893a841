#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/widgets/layout/content_area_scope.h"
#include "desktop_kit/focus_hand_over.h"
#include "features/invites/screens/open_invites_sheet.h"
#include "features/mail/models/correspondent.h"
#include "features/mail/scope/mail_scope.h"
#include "features/shell/scope/shell_spaces_scope.h"
#include "features/shell/state/space_navigator.h"
#include "toolkit/navigation/adaptive_page.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

namespace qb {

class MailLoadedState;
class MailPanel;
class MorphFlight;
class OverlayHost;
class ScrollScaffold;
class SpaceNavigator;
class SpaceReselection;
class StatePhaseView;
class TextFieldController;
class VisitBoundary;

// The mail book at the root of the mail space: the loader, the error state or the loaded book in a scroll
// scaffold with the Search and Invite panel on the title line. It marks the mail tab's visits, scrolls to
// its top when the tab is selected again at its root, opens conversations in the mail space, and runs the
// search as a flight of the Search piece that becomes a field across the book's content line.
class MailScreenUI : public QWidget {
    Q_OBJECT
public:
    explicit MailScreenUI(QWidget* parent = nullptr);
    ~MailScreenUI() override;

    ScrollScaffold& scaffold() const { return *_scaffold; }
    StatePhaseView& phase() const { return *_phase; }
    MailPanel& panel() const { return *_panel; }
    VisitBoundary& visit() const { return *_visit; }
    // The loaded book while it shows.
    MailLoadedState* loaded() const;
    const std::shared_ptr<MorphFlight>& searchFlight() const { return _searchFlight; }
    TextFieldController& searchController() const { return *_searchController; }

    // The correspondent of the conversation right above the space's root, if that is one.
    static std::optional<QString> _openConversationId(const Pages& pages);

    void _openSearch();
    void _onSearchAction();
    void _retargetSearch();
    // The book's box in `overlay`'s coordinates, or none while either is not laid out.
    std::optional<QRectF> _paneRectIn(const OverlayHost& overlay) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void followSpaces();
    std::optional<QString> selectedId() const;
    QWidget* makeLoaded();
    QRectF searchRect(QSizeF overlay, qreal tapZone) const;
    void closeSearch();
    void closeSearchFromField();
    void abortSearch();

    void _openCorrespondent(const Correspondent& correspondent);
    void _openConversation(const Correspondent& correspondent);
    void _sendTrack(const Correspondent& correspondent);
    void _openInvites(std::optional<InviteDoor> door);
    void _endVisit();
    void _onRootReselected();
    void refreshQuietly();
    void _searchEnded(const std::shared_ptr<MorphFlight>& flight);
    // Once the conversation has closed and the book shows, the row that opened it gets the focus back.
    void _returnFromConversation();

    static QCoro::Task<> _sendTrackTo(QPointer<MailScreenUI> self, QString id);
    static QCoro::Task<> _awaitSearchEnd(QPointer<MailScreenUI> self, QPointer<MailScope> scope,
                                         std::shared_ptr<MorphFlight> flight);

    // Unique to this book: the id of the Search piece and the tag of its flight.
    QString _searchTag;
    // Not a child: the flying field may outlive the book by a frame, and goes before it.
    TextFieldController* _searchController;
    std::shared_ptr<MorphFlight> _searchFlight;
    bool _focusBackToSearch = false;
    FocusHandOver _conversationOpener;
    QPointer<SpaceNavigator> _space;
    QMetaObject::Connection _pagesConnection;
    QMetaObject::Connection _reselectionConnection;
    MailPanel* _panel;
    StatePhaseView* _phase;
    ScrollScaffold* _scaffold;
    VisitBoundary* _visit;
    ScopeLink<MailScope> _mail;
    ScopeLink<ShellSpacesScope> _spaces;
    ScopeLink<ContentAreaScope> _area;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
