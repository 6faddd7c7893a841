#pragma once

#include "desktop_kit/kit_theme_link.h"
#include "toolkit/text_style.h"

#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

namespace qb {

class KitText;
class TextFieldBinding;
class TextFieldController;

// What the kit's text fields share: a stock editor without a frame inside a box the kit paints, a label
// above it, a description and an error text below it (all plain text, in the form-field style with its
// disabled and error forms), leading and trailing views in the box, and the binding to the caller's
// controller. The editor takes the theme's palette and its text font when the kit theme settles.
// Assistive technology reads the editor, named by the label and described by the error while one shows,
// else by the description; the texts themselves are left out of the tree.
class KitFormField : public QWidget {
    Q_OBJECT
public:
    void setLabel(const QString& label);
    void setDescription(const QString& description);
    // An error text replaces nothing: it shows below the description and colours the label and border.
    void setError(const QString& error);
    const QString& error() const { return _error; }
    void setLeading(QWidget* view);
    void setTrailing(QWidget* view);
    // Borderless, transparent and dense (the box as high as a line of its text), for fields that sit on
    // another surface.
    void setBare(bool bare);

    QWidget* editorWidget() const { return _editor; }
    QWidget* box() const;
    KitText* labelText() const { return _label; }
    KitText* descriptionText() const { return _description; }
    KitText* errorText() const { return _errorText; }
    TextFieldController* controller() const;

protected:
    KitFormField(QWidget* editor, QWidget* parent);
    void bind(TextFieldBinding* binding) { _binding = binding; }

    // Views placed in the box after the editor and before the trailing view (the clear button).
    QHBoxLayout* boxRow() const { return _row; }
    bool isBare() const { return _bare; }
    // The box's height for the current theme, or none where the editor decides.
    virtual std::optional<qreal> boxHeight(const KitTheme& theme) const = 0;
    // The style the editor writes in.
    virtual TextStyle textStyle(const KitTheme& theme) const;
    virtual void applyTheme(const KitTheme& theme);
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    KitThemeLink _theme{this, [this](const KitTheme& theme) { applyTheme(theme); }};

private:
    class Box;
    void refreshTexts();
    void describeEditor();
    void put(QPointer<QWidget>& slot, QWidget* view, int index);

    QWidget* _editor;
    QVBoxLayout* _column;
    KitText* _label;
    Box* _box;
    QHBoxLayout* _row;
    KitText* _description;
    KitText* _errorText;
    QPointer<QWidget> _leading;
    QPointer<QWidget> _trailing;
    TextFieldBinding* _binding = nullptr;
    QString _error;
    bool _bare = false;
};

} // namespace qb
