#pragma once

#include <QMarginsF>
#include <QPointer>
#include <QWidget>

namespace qb {

class KitText;

// The one layout of tiles and menu items: a prefix, then a column of the title over the subtitle (which
// wraps), then details and a suffix at the end, each centred on the row. Any part may be absent.
class KitItem : public QWidget {
    Q_OBJECT
public:
    struct Spacing {
        QMarginsF padding{12, 10, 12, 10};
        qreal gap = 10;    // between prefix, column, details and suffix
        qreal lineGap = 2; // between title and subtitle
        qreal minHeight = 0;
    };

    explicit KitItem(QWidget* parent = nullptr);

    // Texts are plain, in the kit's item styles: the title in the ordinary text style, the subtitle and
    // details smaller and muted.
    static KitText* titleText(const QString& text);
    static KitText* subtitleText(const QString& text);
    static KitText* detailsText(const QString& text);

    void setPrefix(QWidget* view);
    void setTitle(QWidget* view);
    void setSubtitle(QWidget* view);
    void setDetails(QWidget* view);
    void setSuffix(QWidget* view);
    void setSpacing(Spacing spacing);

    QWidget* prefix() const { return _prefix; }
    QWidget* title() const { return _title; }
    QWidget* subtitle() const { return _subtitle; }
    QWidget* details() const { return _details; }
    QWidget* suffix() const { return _suffix; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Geometry {
        QRect prefix, title, subtitle, details, suffix;
        int height = 0;
    };
    Geometry layoutFor(int width) const;
    void put(QPointer<QWidget>& slot, QWidget* view);

    QPointer<QWidget> _prefix;
    QPointer<QWidget> _title;
    QPointer<QWidget> _subtitle;
    QPointer<QWidget> _details;
    QPointer<QWidget> _suffix;
    Spacing _spacing;
};

} // namespace qb
