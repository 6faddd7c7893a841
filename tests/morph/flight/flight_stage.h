/*
 * Puts real morph widgets into a window run by fake time and fake motion settings, so that a test
 * can launch flights and step them frame by frame. The constructor builds the navigator with its
 * page, then the overlay, shows the frame and only then adds the tag, which needs the page's
 * widget. A test calls `launch`, moves time on itself or through `settle`, and reads the outcome
 * from the flight, the tag and the scope.
 */
#pragma once

#include "core/utils/process_service.h"
#include "morph/controller/morph_controller.h"
#include "morph/flight/morph_flight.h"
#include "morph/flight/morph_shuttle.h"
#include "morph/scope/morph_scope.h"
#include "morph/scope/morph_tag.h"
#include "support/fake_time.h"
#include "support/platform/fake_motion_settings.h"
#include "toolkit/navigation/app_navigator_widget.h"
#include "toolkit/navigation/page_factory.h"
#include "toolkit/overlay_host.h"

#include <QCoreApplication>
#include <QPointer>
#include <memory>

namespace qb {

// A shown 1000 × 700 window as the application frame lays it out: the morph scope, one page in a
// navigator holding a 40 × 40 tag "search" at (100, 500), and the overlay above. Flights aim at a wide
// field at the top unless a test moves `targetRect`.
class FlightStage {
public:
    static constexpr QRectF tagRect{100, 500, 40, 40};

    FlightStage()
    {
        frame.resize(1000, 700);
        navigator = new AppNavigatorWidget({.navigation = {.pages = {page}}, .factory = &pages}, &frame);
        navigator->setGeometry(frame.rect());
        // Created after the navigator, its sibling, so Qt stacks it above.
        overlay = new OverlayHost(&frame);
        frame.show();
        tag = addTag("search", tagRect);
    }
    ~FlightStage()
    {
        // The scope goes first, while the clock, the settings and the widgets still exist, and the
        // deletions it defers are run before they go too. If a test has deleted the scope already,
        // the pointer is null and this does nothing.
        delete scope.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Needs `page`: a test that resets it cannot add tags or launch afterwards.
    QWidget* pageWidget() const { return page->widget(); }

    // A tag on the page with a plain content widget of its size.
    MorphTag* addTag(const QString& id, const QRectF& rect, QWidget* content = nullptr)
    {
        auto* tag = new MorphTag(
            {.id = id, .shape = {RoundedBorder::Kind::roundedRectangle, 16, std::nullopt}, .color = Qt::white},
            content ? content : new QWidget, pageWidget());
        tag->setGeometry(rect.toRect());
        tag->show();
        return tag;
    }

    std::shared_ptr<MorphFlight> launch(const QString& label = QStringLiteral("Search"),
                                        const QString& id = QStringLiteral("search"))
    {
        // The target is read through `this` whenever the flight asks for it, so the stage must
        // outlive the flight's use of it.
        return MorphFlight::launch(pageWidget(),
                                   {.builder = builder,
                                    .tagId = id,
                                    .overlay = overlay,
                                    .label = label,
                                    .target = {.rectBuilder = [this](QSizeF, QMarginsF) { return targetRect; },
                                               .shape = {RoundedBorder::Kind::roundedSuperellipse, 24, std::nullopt},
                                               .color = Qt::lightGray}});
    }

    // Frames until the flight's spring rests.
    void settle(const MorphFlight& flight)
    {
        // At most 200 × 16 ms = 3.2 s, so a spring that never rests shows up in the caller's
        // checks instead of hanging.
        for (int frameCount = 0; frameCount < 200 && flight.controller().isAnimating(); ++frameCount)
            time.advance(std::chrono::milliseconds(16));
    }

    // The clock and the settings are declared before the frame, so they are destroyed after the
    // widgets that use them.
    FakeTime time;
    FakeMotionSettings motion;
    ServiceOverride<MotionSettings> motionOverride{motion};
    QWidget frame;
    QPointer<MorphScope> scope = new MorphScope(&frame);
    PagePtr page = std::make_shared<AdaptivePage>(AdaptivePage::Options{.name = QStringLiteral("mail")});
    AppNavigatorWidget* navigator = nullptr;
    OverlayHost* overlay = nullptr;
    MorphTag* tag = nullptr;
    QRectF targetRect{200, 40, 600, 48};
    MorphFlight::Builder builder = [](MorphFlight&) { return new QWidget; };

private:
    class Pages : public PageFactory {
    public:
        QWidget* createWidget(const AdaptivePage&) override { return new QWidget; }
    };
    Pages pages;
};

} // namespace qb
