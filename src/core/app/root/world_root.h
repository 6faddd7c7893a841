#pragma once

#include <QWidget>
#include <memory>
#include <optional>

namespace qb {

class AppRoot;
class MockScenarioController;
enum class MockScenario;

// Mounts the root. In the mock environment the root is keyed by the current scenario: another scenario
// replaces it with a new one (the old one's controllers disposed), while a restart into the same
// scenario keeps it.
class WorldRoot : public QWidget {
    Q_OBJECT
public:
    // `parent` lies under DependencyInherited.
    explicit WorldRoot(QWidget* parent);

    AppRoot* root() const { return _root; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void followScenario();
    void mount();

    std::shared_ptr<MockScenarioController> _scenario;
    std::optional<MockScenario> _key;
    AppRoot* _root = nullptr;
};

} // namespace qb
