#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"
#include "features/mail/models/correspondent.h"

#include <QWidget>

namespace qb {

class KitIcon;
class KitText;
class OutlinedPill;
class TappableArea;

// The pill at the bottom of a conversation that opens the composer for it ("Send a track", or "Send to
// yourself" in the user's own thread) and refreshes the conversation once the composer closes.
class ComposeBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxWidth = 480;

    explicit ComposeBar(Correspondent correspondent, QWidget* parent = nullptr);

    TappableArea* area() const;
    KitText* label() const { return _label; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void compose();

    Correspondent _correspondent;
    KitIcon* _glyph;
    KitText* _label;
    OutlinedPill* _pill;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
