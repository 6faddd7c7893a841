#pragma once

#include "desktop_kit/lucide_glyphs.h"

#include <QString>
#include <QWidget>
#include <optional>

namespace qb {

class KitText;
class TappableArea;

// A sheet's heading: the title on one line (cut with an ellipsis), the muted subtitle 4 px below it when
// given, and with `showBack` a back control before them that goes one step back: out of the sheet it
// sits in, or else off the nearest navigator.
class SheetCardHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr char32_t backGlyph = LucideGlyph::arrowLeft;

    SheetCardHeader(QString title, std::optional<QString> subtitle, bool showBack, QWidget* parent = nullptr);

    KitText* title() const { return _title; }
    // New texts in place (a subtitle only where the header was made with one).
    void setTexts(const QString& title, const QString& subtitle);
    KitText* subtitle() const { return _subtitle; }
    TappableArea* back() const { return _back; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void goBack();
    void nameBack();
    int columnLeft() const;
    int columnHeight(int width) const;

    KitText* _title;
    KitText* _subtitle = nullptr;
    TappableArea* _back = nullptr;
};

} // namespace qb
