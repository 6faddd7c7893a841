#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace qb {

class KitTooltip;
class MorphFlight;
class MorphPieceChannel;
class MorphSkin;
class SearchNeighbor;
class SkinTapTarget;

// The book's floating controls on the title line: one liquid surface with the Search piece (only when there
// are friends to search; it is the search flight's launch surface) and the Invite piece, each lit by the
// pointer and pulled by a tug.
class MailPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int side = 40;
    static constexpr int wideWidth = 92;

    MailPanel(QString searchTag, std::function<void()> onSearch, std::function<void()> onInvite,
              QWidget* parent = nullptr);
    ~MailPanel() override;

    void setHasFriends(bool hasFriends);
    // The flight the Invite piece gives way to while it is out.
    void setFlight(const std::shared_ptr<MorphFlight>& flight);

    MorphSkin& skin() const { return *_skin; }
    // None without friends.
    SkinTapTarget* searchTarget() const { return _hasFriends ? _searchTarget : nullptr; }
    SkinTapTarget* inviteTarget() const { return _inviteTarget; }
    MorphPieceChannel& inviteChannel() const { return *_inviteChannel; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyTheme();
    void applyTexts(Language language);
    void applyPieces();

    QString _searchTag;
    bool _hasFriends = false;
    bool _searchLit = false;
    bool _inviteLit = false;
    std::shared_ptr<MorphPieceChannel> _searchChannel;
    std::shared_ptr<MorphPieceChannel> _inviteChannel;
    MorphSkin* _skin;
    SkinTapTarget* _searchTarget;
    SkinTapTarget* _inviteTarget;
    KitTooltip* _searchTooltip;
    KitTooltip* _inviteTooltip;
    QPointer<QWidget> _searchPiece;
    QPointer<QWidget> _invitePiece;
    SearchNeighbor* _neighbor;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
