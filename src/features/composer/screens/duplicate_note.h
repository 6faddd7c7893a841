#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "features/composer/scope/composer_scope.h"

#include <QWidget>

namespace qb {

class KitText;
class StateCrossfade;

// The quiet note that this media already went out to some of the chosen friends: with one, to whom and
// when; with several, to whom. It fades in and out with its visibility and never blocks sending.
class DuplicateNote : public QWidget {
    Q_OBJECT
public:
    explicit DuplicateNote(QWidget* parent = nullptr);

    // The text shown, empty while hidden.
    QString text() const;
    StateCrossfade* crossfade() const { return _crossfade; }

    // The note for `state` in `texts`' language; empty when nothing matches.
    static QString textFor(const ComposerState& state, const AppLocalizations& texts);

private:
    void refresh();
    QWidget* makeNote(const QString& text);

    StateCrossfade* _crossfade;
    KitText* _text = nullptr;
    ScopeLink<AppLocalizationsScope> _texts;
    ScopeLink<ComposerScope> _composer;
};

} // namespace qb
