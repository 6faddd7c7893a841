#pragma once

#include "desktop_kit/kit_theme_link.h"
#include "toolkit/text_style.h"

#include <QImage>
#include <QStaticText>
#include <QWidget>

namespace qb {

// A round avatar of a given diameter: the decoded image while one is set, else the initials in the
// caller's text and style on the muted colour. It loads nothing; a loading or failed image is simply no
// image, so the initials show. The initials are drawn as given (callers take the first grapheme).
class KitAvatar : public QWidget {
    Q_OBJECT
public:
    KitAvatar(qreal diameter, QString initials, TextStyle initialsStyle, QWidget* parent = nullptr);

    void setImage(QImage image);
    void clearImage() { setImage({}); }
    bool showsImage() const { return !_image.isNull(); }
    const QString& initials() const { return _initials; }
    void setInitials(QString initials, TextStyle style);
    void setDiameter(qreal diameter);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal _diameter;
    QString _initials;
    TextStyle _style;
    // The initials laid out once for the paints that follow.
    QStaticText _laidInitials;
    QFont _laidFont;
    qreal _initialsAdvance = 0;
    QImage _image;
    KitThemeLink _theme{this};
};

} // namespace qb
