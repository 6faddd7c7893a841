// A scroll view is a Tab stop, with the kit's ring, only when nothing in it takes the focus.
#include "desktop_kit/keyboard_focus.h"
#include "desktop_kit/kit_button.h"
#include "kit_host.h"
#include "toolkit/scroll/keyed_rows.h"
#include "toolkit/scroll/scroll_view.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace qb {
namespace {

struct Song {
    QString id;
};

class SongRow : public KitButton {
public:
    explicit SongRow(const Song& song) : KitButton(Variant::ghost, song.id) {}
    void apply(const Song&) {}
    QSize sizeHint() const override { return QSize(200, 40); }
};

using Songs = KeyedRows<Song, SongRow>;

QWidget* songs()
{
    auto* rows = new Songs([](const Song& s) { return s.id; }, [](const Song& s) { return new SongRow(s); }, 40);
    rows->apply({{QStringLiteral("Juniper")}, {QStringLiteral("Vale")}, {QStringLiteral("Harbour")}});
    return rows;
}

QWidget* licenceText()
{
    auto* text = new QLabel(QStringLiteral("Permission is hereby granted…\n").repeated(40));
    text->setWordWrap(true);
    return text;
}

TEST(ScrollViewFocus, TheViewIsAStopWithTheRingOnlyWhenNothingInItTakesTheFocus)
{
    const struct {
        const char* what;
        QWidget* (*content)();
        const char* firstStop; // the view's own, or a row's text
    } cases[] = {
        {"rows that take the focus", songs, "Juniper"},
        {"a text", licenceText, "view"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KitHost host;
        auto* before = host.place(new KitButton(KitButton::Variant::outline, QStringLiteral("Filter")), QPoint(20, 10),
                                  QSize(120, 40));
        auto* view = host.place(new ScrollView, QPoint(20, 60), QSize(300, 200));
        view->setContent(c.content());
        auto* after = host.place(new KitButton(KitButton::Variant::outline, QStringLiteral("Done")), QPoint(20, 280),
                                 QSize(120, 40));
        QApplication::setActiveWindow(&host);
        before->setFocus(Qt::TabFocusReason);

        KitHost::key(before, Qt::Key_Tab);
        QWidget* first = QApplication::focusWidget();
        ASSERT_TRUE(first);
        if (QString(c.firstStop) == QLatin1String("view")) {
            EXPECT_EQ(first, view);
        } else {
            auto* row = qobject_cast<KitButton*>(first);
            ASSERT_TRUE(row);
            EXPECT_EQ(row->accessibleText(), QString::fromUtf8(c.firstStop));
        }
        EXPECT_TRUE(KeyboardFocus::shownOn(first));

        // Backwards from the first stop leaves the view at once: no stop of its own before its rows.
        KitHost::key(first, Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), before);
        after->setFocus(Qt::TabFocusReason);
        KitHost::key(after, Qt::Key_Backtab);
        QWidget* last = QApplication::focusWidget();
        EXPECT_EQ(last == view, first == view);
        EXPECT_TRUE(last == view || view->isAncestorOf(last));
        EXPECT_TRUE(KeyboardFocus::shownOn(last));
    }
}

} // namespace
} // namespace qb
