#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"
#include "features/mail/models/correspondent.h"
#include "toolkit/text_style.h"

#include <QWidget>

namespace qb {

class AppLocalizations;
class KitIcon;
class KitText;
class ReactionIcon;

// One line summing up the last event with a correspondent: an optional 12 px glyph (the reply arrow, or
// the reaction's own glyph), 6 px, then the text, elided, followed by the unanswered count when there is
// one. A fresh row writes it one weight heavier, and a fresh reaction takes the primary colour.
class EventLine : public QWidget {
    Q_OBJECT
public:
    static constexpr int glyphSize = 12;

    EventLine(Correspondent correspondent, bool fresh, QWidget* parent = nullptr);

    void setCorrespondent(const Correspondent& correspondent, bool fresh);

    // The summary's style: the small body one weight heavier when fresh, else the muted small body.
    static TextStyle styleFor(const QWidget* from, bool fresh);
    // The line's text in the given texts, and its parts: what happened last, then how many letters wait.
    static QString textOf(const Correspondent& correspondent, bool fresh, const AppLocalizations& texts);
    static QStringList partsOf(const Correspondent& correspondent, bool fresh, const AppLocalizations& texts);

    KitText* text() const { return _text; }
    KitIcon* replyGlyph() const { return _reply; }
    ReactionIcon* reactionGlyph() const { return _reaction; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void place();
    QWidget* shownGlyph() const;

    Correspondent _correspondent;
    bool _fresh;
    KitIcon* _reply;
    ReactionIcon* _reaction;
    KitText* _text;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
