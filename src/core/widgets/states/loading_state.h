#pragma once

#include <QWidget>

namespace qb {

class WaveformLoader;

// What a screen shows while its first load runs: a moving 48 px loader centred in the space given.
class LoadingState : public QWidget {
    Q_OBJECT
public:
    explicit LoadingState(QWidget* parent = nullptr);

    WaveformLoader* loader() const { return _loader; }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    WaveformLoader* _loader;
};

} // namespace qb
