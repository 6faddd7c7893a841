#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"
#include "features/mail/models/correspondent.h"
#include "toolkit/timed_animation.h"

#include <QWidget>
#include <functional>

namespace qb {

class ContentEffect;
class ContextActionsRegion;
class KitIcon;
class KitText;
class PageHero;
class TappableArea;

// The capsule on the conversation's title line: who the conversation is with (the avatar and the shown
// name, with the person's actions on a secondary click or from the keyboard) or, while a reply chain is shown, the
// "Chain" pill that leaves it. The two cross-fade while the capsule's size follows.
class ContextCapsule : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxWidth = 240;

    ContextCapsule(Correspondent correspondent, std::function<void()> onExitChain, std::function<void()> onSendTrack,
                   QWidget* parent = nullptr);

    void setChainMode(bool chainMode);
    bool chainMode() const { return _chainMode; }

    ContextActionsRegion* region() const { return _region; }
    // The person's side: a Tab stop offering the person's actions, while there are any.
    QWidget* identity() const;
    TappableArea* chainArea() const { return _chainArea; }
    PageHero* hero() const { return _hero; }
    KitText* nameText() const { return _name; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void sizeHintChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Identity;

    QString shownName(Language language) const;
    void step(qreal mix);
    void applyInput();

    Correspondent _correspondent;
    std::function<void()> _onSendTrack;
    bool _chainMode = false;
    qreal _mix = 0;
    PageHero* _hero;
    KitText* _name;
    Identity* _identity;
    ContextActionsRegion* _region;
    KitIcon* _link;
    KitIcon* _close;
    KitText* _chainLabel;
    TappableArea* _chainArea;
    ContentEffect* _identityFade;
    ContentEffect* _chainFade;
    TimedAnimation _switch;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
