#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"

#include <QWidget>
#include <functional>

namespace qb {

class KitIcon;
class KitTextField;
class TappableArea;
class TextFieldController;

// The search field the Search piece opens into: the flying glyph, the text, and a button that clears the
// text while there is some and closes the search otherwise. Every change of the text is told at once;
// Escape in the field asks for the search to close, whatever its text.
class MailSearchField : public QWidget {
    Q_OBJECT
public:
    // The glyph of the panel's Search piece and of the field: it flies between the two.
    static constexpr const char* glyphElement = "mail-search-glyph";

    MailSearchField(TextFieldController* controller, std::function<void(const QString&)> onChanged,
                    std::function<void()> onAction, std::function<void()> onEscape, QWidget* parent = nullptr);
    ~MailSearchField() override;

    KitTextField& field() const { return *_field; }
    TappableArea& suffix() const { return *_suffix; }
    // "Clear" or "Close", as the button is announced.
    QString suffixLabel() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void textChanged();
    void applyColors();
    void applyTexts();

    TextFieldController* _controller;
    QMetaObject::Connection _valueChanged;
    std::function<void(const QString&)> _onChanged;
    std::function<void()> _onEscape;
    QString _text;
    KitTextField* _field;
    KitIcon* _glyph;
    KitIcon* _close;
    QWidget* _closeBox;
    TappableArea* _suffix;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
