#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

namespace qb {

// Marks its child as the same thing on two pages: when a navigator with PageHeroFlights moves from one
// page to another, each tag present on both flies from its old place to its new one. A tag may stand only
// once on a page.
class PageHero : public QWidget {
    Q_OBJECT
public:
    PageHero(QString tag, QWidget* child, QWidget* parent = nullptr);

    const QString& tag() const { return _tag; }
    QWidget* child() const { return _child; }
    // While a flight carries its picture, the copy itself is not shown; its place stays taken.
    void setFlying(bool flying);
    bool flying() const { return _flying; }

    // The heroes shown on `page` by tag. A tag found twice is a programming fault: it is reported, and only
    // its first hero counts.
    static QHash<QString, PageHero*> heroesOf(QWidget* page);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString _tag;
    QWidget* _child;
    bool _flying = false;
};

} // namespace qb
