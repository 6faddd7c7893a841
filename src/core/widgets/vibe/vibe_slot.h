#pragma once

#include <QWidget>

namespace qb {

// The empty view of one step of the vibe scale. Assistive technology sees the slot it sits in as a
// button named by the vibe's word, selected for the committed vibe, whose press picks it.
class VibeSlot : public QWidget {
    Q_OBJECT
public:
    VibeSlot(QString word, bool selected, QWidget* parent = nullptr);

    QString word() const { return _word; }
    bool isSelected() const { return _selected; }

    QSize sizeHint() const override { return QSize(0, 0); }

protected:
    bool event(QEvent* event) override;

private:
    QString _word;
    bool _selected;
};

} // namespace qb
