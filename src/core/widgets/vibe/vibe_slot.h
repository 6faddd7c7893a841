#pragma once

#include <QWidget>

namespace qb {

// The empty view of one step of the vibe scale: the track under it draws the step. It names the slot it
// sits in with the vibe's word.
class VibeSlot : public QWidget {
    Q_OBJECT
public:
    explicit VibeSlot(const QString& word, QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(0, 0); }
};

} // namespace qb
