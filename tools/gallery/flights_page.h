#pragma once

#include <QWidget>
#include <functional>
#include <memory>

namespace qb {

class MorphFlight;
class MorphSkin;
class OverlayHost;

// One frame with its own morph scope and overlay: the mail panel's controls (a tagged search piece beside
// the invite piece) at the bottom, whose search flies into a wide field at the top with a shared glyph.
// `script` launches the flight and freezes it where `stop` first says so.
class FlightPanel : public QWidget {
    Q_OBJECT
public:
    using Stop = std::function<bool(const MorphFlight& flight)>;

    FlightPanel(const QString& title, double inviteX, QWidget* parent = nullptr);

    // Launches; once `stop` holds the spring stops there. `closeWhenOpen` closes the flight once it rests open.
    void script(Stop stop, bool closeWhenOpen = false);

    QSize sizeHint() const override { return {460, 230}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    MorphSkin* _skin;
    OverlayHost* _overlay;
    std::shared_ptr<MorphFlight> _flight;
};

// The flights page: the opening at about 0.3 and 0.6, open at rest, the landing bump, and the blob still
// joined to its fellow just after take-off.
class FlightsPage : public QWidget {
    Q_OBJECT
public:
    explicit FlightsPage(QWidget* parent = nullptr);

    ~FlightsPage() override;

    void script();

private:
    class FrameDriver;

    QList<FlightPanel*> _panels;
    // Animation frames of exactly 16 ms, however long each takes to draw, so every panel stops at its
    // moment.
    std::unique_ptr<FrameDriver> _driver;
};

} // namespace qb
