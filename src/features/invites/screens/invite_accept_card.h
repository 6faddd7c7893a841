#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "toolkit/scope.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace qb {

class KitButton;
class KitText;
class SheetCardHeader;

// Accepts the invite link on the clipboard; once accepted it runs the caller's callback and closes every
// invites sheet.
class InviteAcceptCard : public QWidget {
    Q_OBJECT
public:
    explicit InviteAcceptCard(std::function<void()> onAccepted, QWidget* parent = nullptr);

    SheetCardHeader* header() const { return _header; }
    KitButton* pasteButton() const { return _pasteButton; }

    // Accepts the invite whose link the clipboard holds, with its toasts; true once accepted. False when
    // `context` went away meanwhile.
    [[nodiscard]] static QCoro::Task<bool> _acceptInviteFromClipboard(QPointer<QWidget> context);

private:
    void refresh();
    void _paste();
    static QCoro::Task<> paste(QPointer<InviteAcceptCard> card);

    std::function<void()> _onAccepted;
    // Set from the press until the answer arrives, so a second press sends nothing.
    bool _busy = false;
    SheetCardHeader* _header;
    KitText* _body;
    KitButton* _pasteButton;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
