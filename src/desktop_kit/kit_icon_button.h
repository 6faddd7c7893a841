#pragma once

#include "core/data/models/language.h"
#include "desktop_kit/kit_button.h"

namespace qb {

class KitIcon;

// A square kit button holding one icon (the caller gives its size), in the ghost or primary variant.
// It has no text, so it is announced by the name it is given, or by a text of the kit's table, which
// follows the widget's language.
class KitIconButton : public KitButton {
    Q_OBJECT
public:
    KitIconButton(Variant variant, char32_t glyph, qreal iconSize, const QString& accessibleName,
                  QWidget* parent = nullptr);
    KitIconButton(Variant variant, char32_t glyph, qreal iconSize, QString (*accessibleName)(Language),
                  QWidget* parent = nullptr);

    KitIcon* icon() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    QString (*_name)(Language) = nullptr;
};

} // namespace qb
