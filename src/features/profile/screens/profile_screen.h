#pragma once

#include "features/profile/scope/lastfm_scope.h"

#include <QPointer>
#include <QWidget>

namespace qb {

// The profile tab's view: the Last.fm scope around the tab's space, so every page of the profile space
// sees the account's Last.fm link. The scope is made once the screen stands under the container, whose
// back end it talks to.
class ProfileScreen : public QWidget {
    Q_OBJECT
public:
    // `space` shows the profile space's pages.
    explicit ProfileScreen(QWidget* space, QWidget* parent = nullptr);

    QWidget* space() const { return _space; }
    LastfmScope* lastfm() const { return _lastfm; }

protected:
    bool event(QEvent* event) override;

private:
    QPointer<QWidget> _space;
    QPointer<LastfmScope> _lastfm;
};

} // namespace qb
