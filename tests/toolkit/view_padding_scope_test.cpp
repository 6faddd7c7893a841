/*
 * Checks that a scope on a host widget hands its media values to a child and reports padding, size
 * and text scale changes through separate signals. One scope lives through the whole test, so
 * every step is measured against the values the step before left behind.
 */
#include "toolkit/view_padding_scope.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace qb {
namespace {

using Media = ViewPaddingScope::Media;

TEST(ViewPaddingScope, EachAspectSignalsOnlyWhenItsOwnValueChanges)
{
    QWidget host;
    auto* view = new QWidget(&host);
    // With no scope above it yet, the lookup falls back to default media.
    EXPECT_EQ(ViewPaddingScope::mediaOf(view), Media{});
    auto* scope = new ViewPaddingScope(&host, QMarginsF(0, 56, 0, 0));
    int padding = 0, size = 0, text = 0;
    QObject::connect(scope, &ViewPaddingScope::paddingChanged, [&] { ++padding; });
    QObject::connect(scope, &ViewPaddingScope::sizeChanged, [&] { ++size; });
    QObject::connect(scope, &ViewPaddingScope::textScalerChanged, [&] { ++text; });

    const QMarginsF band(0, 56, 0, 0), none;
    const QSizeF window(1280, 800);
    struct Row {
        const char* what;
        Media media;
        int padding, size, text;
    };
    // The order of the rows matters. The last one leaves out the size, so it drops from 1280 by
    // 800 back to the default, while the scale goes from 0.9 to 1.1 and both paddings change,
    // which still counts as one padding signal.
    const Row rows[] = {
        {"the same", Media{.padding = band, .viewPadding = band}, 0, 0, 0},
        {"a resize", Media{.size = window, .padding = band, .viewPadding = band}, 0, 1, 0},
        {"the band goes", Media{.size = window, .padding = none, .viewPadding = none}, 1, 0, 0},
        {"the view padding alone", Media{.size = window, .viewPadding = band}, 1, 0, 0},
        {"the text scale", Media{.size = window, .viewPadding = band, .textScaler = {0.9}}, 0, 0, 1},
        {"all at once", Media{.padding = band, .textScaler = {1.1}}, 1, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        padding = size = text = 0;
        scope->setMedia(row.media);
        EXPECT_EQ(ViewPaddingScope::mediaOf(view), row.media);
        EXPECT_EQ(padding, row.padding);
        EXPECT_EQ(size, row.size);
        EXPECT_EQ(text, row.text);
    }

    padding = size = text = 0;
    // The short setter writes both paddings and keeps the rest, so the scale stays at 1.1 and the
    // three counters add up to one.
    scope->setPadding(QMarginsF(0, 10, 0, 0));
    EXPECT_EQ(ViewPaddingScope::of(view), QMarginsF(0, 10, 0, 0));
    EXPECT_EQ(scope->media().viewPadding, QMarginsF(0, 10, 0, 0));
    EXPECT_EQ(scope->media().textScaler.factor, 1.1);
    EXPECT_EQ(padding + size + text, 1);
}

} // namespace
} // namespace qb
