#pragma once

#include <QString>
#include <QWidget>

namespace qb {

// An emoji drawn from the pictures the application carries, so it shows on a machine whose fonts have
// no colour emoji (most have no flags). Decoration only: what it stands for is said by the text beside it.
class EmojiPicture : public QWidget {
    Q_OBJECT
public:
    EmojiPicture(QString emoji, qreal size, QWidget* parent = nullptr);

    // The picture of an emoji: its code points in upper-case hexadecimal, joined by "-".
    static QString resourceOf(QStringView emoji);
    bool hasPicture() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _resource;
    qreal _size;
};

} // namespace qb
