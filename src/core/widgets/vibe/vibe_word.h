#pragma once

#include "core/data/models/language.h"
#include "core/data/models/vibe.h"

#include <QWidget>
#include <optional>

class QLabel;

namespace qb {

// The vibe picker's header word: the shown vibe's word emphasised, or "no vibe" muted. It is always as
// wide as the widest of the seven words, so the header never moves when the word changes.
class VibeWord : public QWidget {
    Q_OBJECT
public:
    explicit VibeWord(QWidget* parent = nullptr);

    // Restyles too: the picker calls it again when the theme changes.
    void setWord(std::optional<Vibe> vibe, Language language);
    QLabel* label() const { return _label; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void restyle();

    QLabel* _label;
    std::optional<Vibe> _vibe;
    Language _language = Language::en;
    int _widest = 0;
};

} // namespace qb
