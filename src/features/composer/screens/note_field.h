#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "features/composer/scope/composer_scope.h"

#include <QWidget>

namespace qb {

class KitTextArea;
class TextFieldController;

// The composer's note: a text area of one to three lines with a clear button. It starts from the note
// the composer holds when it is placed and hands every change of its value, the text whole and
// untrimmed, to the composer.
class NoteField : public QWidget {
    Q_OBJECT
public:
    explicit NoteField(QWidget* parent = nullptr);

    KitTextArea* area() const { return _area; }
    TextFieldController* controller() const { return _controller; }

private:
    void attach(ComposerScope& scope);

    TextFieldController* _controller;
    KitTextArea* _area;
    bool _started = false;
    ScopeLink<AppLocalizationsScope> _texts;
    ScopeLink<ComposerScope> _composer;
};

} // namespace qb
