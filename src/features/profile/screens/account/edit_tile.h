#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/kit_tile.h"
#include "desktop_kit/lucide_glyphs.h"
#include "desktop_kit/text_field_controller.h"
#include "features/profile/screens/settings_question.h"
#include "toolkit/scope.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace qb {

class KitText;
class KitTextField;
class KitTile;
class SettingsQuestion;
class StateCrossfade;
class TextFieldController;
class TitledValue;
class TimedAnimation;

// A settings row with a value that turns into an inline editor: the row's press opens the editor on the
// value, Enter or Save saves the trimmed text, Escape anywhere in the editor or Cancel closes it. An
// unchanged value closes without saving; a save that answers an error keeps the editor open with the
// error under the field until the text changes.
class EditTile : public QWidget {
    Q_OBJECT
public:
    static constexpr char32_t chevronGlyph = LucideGlyph::chevronDown;
    static constexpr int resizeMs = 200;

    // Completes with nothing when saved, or with the error to show.
    using Save = std::function<QCoro::Task<std::optional<QString>>(QString)>;

    struct Options {
        char32_t icon = 0;
        QString title = {};
        QString value = {};
        // How the row shows the value; none shows it as it is.
        std::function<QString(const QString&)> display = {};
        QString hint = {};
        std::optional<char32_t> editorIcon = {};
        // Makes what shows under the row's title; none shows nothing.
        std::function<QWidget*()> removedMark = {};
        Save save = {};
    };

    explicit EditTile(Options options, QWidget* parent = nullptr);
    ~EditTile() override;

    // New texts and value from the page; whether the editor is open, its text and error stay.
    void setOptions(Options options);

    bool editing() const { return _editing; }
    bool saving() const { return _saving; }
    const std::optional<QString>& error() const { return _error; }
    // The one shown now.
    KitTile* row() const { return _rowTile; }
    SettingsQuestion* editor() const { return _question; }
    KitTextField* field() const { return _field; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _open();
    QCoro::Task<> _submit();
    void _close();
    void _onEdited();
    void _row();
    void _editor();
    void show(bool editing);
    void setError(std::optional<QString> error);
    void refreshEditor();
    void animateHeight();

    Options _options;
    bool _editing = false;
    bool _saving = false;
    std::optional<QString> _error;
    QPointer<TextFieldController> _controller;
    StateCrossfade* _crossfade;
    QPointer<KitTile> _rowTile;
    QPointer<TitledValue> _value;
    QPointer<SettingsQuestion> _question;
    QPointer<KitTextField> _field;
    // The height the tile is animating from, while it animates.
    std::optional<int> _fromHeight;
    qreal _progress = 1;
    TimedAnimation* _resize;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
