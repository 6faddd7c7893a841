// The theme gallery: light and dark × comfortable and compact on one sheet; other pages by name.
//   gallery [--page <name>] [--screenshot <png>]   (--help lists the pages)
// Prints how the application's font family resolves per weight and whether the icon font has the
// glyphs the interface uses; exits with 2 when anything falls back.

#include "composer_parts_page.h"
#include "context_actions_page.h"
#include "conversation_page.h"
#include "core/app/theme/app_fonts.h"
#include "core/app/theme/app_typography.h"
#include "core/app/theme/color_scheme.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/lucide_glyphs.h"
#include "flights_page.h"
#include "gallery_panel.h"
#include "gallery_window.h"
#include "gestures_page.h"
#include "invites_page.h"
#include "kit_controls_page.h"
#include "kit_overlays_page.h"
#include "labs_page.h"
#include "layout_page.h"
#include "library_parts_page.h"
#include "library_screen_page.h"
#include "mail_book_page.h"
#include "mail_rows_page.h"
#include "media_page.h"
#include "navigator_page.h"
#include "pill_selector_page.h"
#include "profile_page.h"
#include "reactions_search_page.h"
#include "screen_pages.h"
#include "scroll_page.h"
#include "sheets_page.h"
#include "shell_page.h"
#include "sign_in_page.h"
#include "states_page.h"
#include "vibe_page.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QTextStream>

using qb::fillGrid;
using qb::showPage;

namespace {

// Checks what Qt really picks, not what was asked for: QFontInfo describes the matched font, while
// QFont only holds the request. A failure doesn't end the loops, so one run reports every bad
// weight and glyph. It needs a QApplication to exist, as fonts do in Qt, and its result decides
// the exit code in main.
bool fontsResolve(QTextStream& out)
{
    bool ok = qb::AppFonts::registerAll();
    for (const auto& face : qb::AppTypography::bundledFaces) {
        // Starts from a real text style and changes only the weight, so the lookup goes through
        // the same style-to-font step for each bundled face.
        qb::TextStyle style = qb::AppTypography::of(qb::ColorScheme::light()).bodyMedium;
        style.fontWeight = face.weight;
        const QFontInfo info(style.font());
        // Both parts must match. A request for weight 600 that comes back as 400 counts as a
        // fallback even when the family is right.
        const bool resolved = info.family() == QLatin1String("Source Code Pro") && info.weight() == face.weight;
        out << qb::AppTypography::fontFamily << ' ' << face.weight << " -> " << info.family() << ' ' << info.styleName()
            << (resolved ? "" : "  FALLBACK") << '\n';
        // Once false, this stays false, so a later good face can't hide an earlier bad one.
        ok = ok && resolved;
    }
    const QFont icons(QString::fromLatin1(qb::KitIcon::family));
    const QFontMetricsF metrics(icons);
    int missing = 0;
    for (char32_t code :
         {qb::LucideGlyph::x, qb::LucideGlyph::minus, qb::LucideGlyph::square, qb::LucideGlyph::copy,
          qb::LucideGlyph::send, qb::LucideGlyph::libraryBig, qb::LucideGlyph::mailbox, qb::LucideGlyph::user}) {
        // The UCS-4 query takes a whole code point, whereas inFont() takes a single 16-bit QChar.
        // A missing code 0xe1b2 would be printed as U+E1B2.
        if (!metrics.inFontUcs4(code)) {
            out << "missing icon U+" << QString::number(code, 16).toUpper() << '\n';
            ++missing;
        }
    }
    out << "icons -> " << QFontInfo(icons).family() << (missing ? "  MISSING GLYPHS" : "") << '\n';
    // QTextStream buffers its output, so the report is pushed out here, before a page takes over.
    out.flush();
    // The family is compared as well as the glyphs, because Qt silently supplies a substitute when
    // a family isn't available, and a substitute might happen to have glyphs at these codes.
    return ok && missing == 0 && QFontInfo(icons).family() == QLatin1String("lucide");
}

// Shared by the pages whose panels vary with density. Pages whose panels ignore it pass a list
// with one density instead.
const QList<qb::AppDensity> kBothDensities{qb::AppDensity::comfortable, qb::AppDensity::compact};

} // namespace

// Parses the options, checks the fonts, then compares the page name with one branch after another.
// The branch that matches returns its page's result, so the order matters only where two tests
// could accept the same name. The font check runs whatever page is chosen, and its outcome travels
// to the page as okCode.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt derives default settings and data locations from these two names, so they are set before
    // any page is built.
    QApplication::setOrganizationName(QStringLiteral("Quillbay"));
    QApplication::setApplicationName(QStringLiteral("Quillbay"));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save the sheet to <png> and quit."), QStringLiteral("png"));
    parser.addOption(screenshot);
    // The names in this help text are kept by hand, apart from the comparisons below. A page that
    // is added or renamed has to be changed in both places.
    const QCommandLineOption page(
        QStringLiteral("page"),
        QStringLiteral(
            "Show the page <name>: composer-parts, context-actions, flights, gestures, kit-controls, kit-overlays, "
            "layout, library-parts, library-screen, mail-book, mail-rows, media, navigator, pill-selector, "
            "reactions-search, "
            "scroll, sheets, "
            "profile, shell, sign-in, states, thread-letters, vibe, invites, vibe-lab, states-lab, "
            "and the whole screens conversation, composer-sheet, account, lastfm, blocked, settings-choice, about."),
        QStringLiteral("name"));
    parser.addOption(page);
    // Prints the help or an error and exits by itself for --help or an unknown option, so neither
    // case reaches the font check.
    parser.process(app);

    QTextStream out(stdout);
    const bool fontsOk = fontsResolve(out);

    const QString shot = parser.isSet(screenshot) ? parser.value(screenshot) : QString();
    // A sheet can be saved and the run still end with 2, which lets a script notice the wrong
    // fonts without losing the picture.
    const int okCode = fontsOk ? 0 : 2;
    // Empty when --page isn't given. It then equals none of the names compared below, and control
    // goes on to the theme sheet at the end.
    const QString name = parser.value(page);

    if (name == QLatin1String("gestures")) {
        // The window lives in this block, and the callback holds a reference to it. Returning
        // showPage's result from inside the block keeps the window alive for the whole call.
        qb::GesturesPage window;
        window.setWindowTitle(QStringLiteral("Quillbay gestures"));
        window.resize(window.sizeHint());
        // The released tug is back at rest and the held ones have caught up with their pointers.
        return showPage(window, shot, out, okCode, 1500, [&] { window.script(); });
    }

    if (name == QLatin1String("flights")) {
        qb::FlightsPage window;
        window.setWindowTitle(QStringLiteral("Quillbay flights"));
        window.resize(window.sizeHint());
        // Every flight has reached the moment its panel shows.
        return showPage(window, shot, out, okCode, 1500, [&] { window.script(); });
    }
    if (name == QLatin1String("composer-parts"))
        return qb::showComposerParts(out, shot, okCode);
    if (name == QLatin1String("library-parts"))
        return qb::showLibraryParts(out, shot, okCode);
    if (name == QLatin1String("library-screen"))
        return qb::showLibraryScreen(out, shot, okCode);
    if (name == QLatin1String("states"))
        return qb::showStates(out, shot, okCode);
    if (name == QLatin1String("context-actions"))
        return qb::showContextActions(out, shot, okCode);
    if (name == QLatin1String("layout"))
        return qb::showLayout(out, shot, okCode);
    if (name == QLatin1String("media"))
        return qb::showMedia(out, shot, okCode);
    if (name == QLatin1String("pill-selector"))
        return qb::showPillSelector(out, shot, okCode);
    if (name == QLatin1String("mail-book"))
        return qb::showMailBook(out, shot, okCode);
    if (name == QLatin1String("mail-rows"))
        return qb::showMailRows(out, shot, okCode);
    if (name == QLatin1String("thread-letters"))
        return qb::showThreadLetters(out, shot, okCode);
    if (name == QLatin1String("reactions-search"))
        return qb::showReactionsSearch(out, shot, okCode);
    if (name == QLatin1String("shell"))
        return qb::showShell(out, shot, okCode);
    // Names such as conversation and about, listed in the help as whole screens, have no
    // comparison of their own here. This one test accepts a group of names and hands the name on,
    // so that the screen can be chosen there.
    if (qb::isScreenPage(name))
        return qb::showScreenPage(name, out, shot, okCode);
    if (name == QLatin1String("profile"))
        return qb::showProfileParts(out, shot, okCode);
    if (name == QLatin1String("sign-in"))
        return qb::showSignIn(out, shot, okCode);
    if (name == QLatin1String("invites"))
        return qb::showInvites(out, shot, okCode);
    if (name == QLatin1String("vibe-lab"))
        return qb::showVibeLab(out, shot, okCode);
    if (name == QLatin1String("states-lab"))
        return qb::showStatesLab(out, shot, okCode);
    // The remaining pages share this plain window, and at most one branch fills it. It is declared
    // in main's own scope, so it outlives the callbacks that refer to its panels.
    QWidget window;
    if (name == QLatin1String("kit-controls")) {
        window.setWindowTitle(QStringLiteral("Quillbay kit controls"));
        // The typed list that comes back lets the callbacks below call methods that a plain
        // QWidget doesn't have.
        const QList<qb::KitControlsPanel*> panels = fillGrid<qb::KitControlsPanel>(
            window, [](qb::Brightness b, qb::AppDensity d) { return new qb::KitControlsPanel(b, d); }, kBothDensities,
            2);
        const auto stage = [&] {
            for (qb::KitControlsPanel* panel : panels)
                panel->stage();
        };
        // Each panel's focused field holds the one real focus while that panel is drawn.
        const auto grab = [&] {
            // The pixmap is allocated in device pixels but painted in logical ones. A window of
            // 800 by 600 at ratio 2 gets 1600 by 1200 pixels, and once the ratio is set, the
            // painter still places panels by their ordinary window coordinates.
            QPixmap sheet(window.size() * window.devicePixelRatio());
            sheet.setDevicePixelRatio(window.devicePixelRatio());
            QPainter painter(&sheet);
            for (qb::KitControlsPanel* panel : panels) {
                // Focus has to move before the panel is grabbed. Taking it from the previous panel
                // does no harm, since that one is already painted on the sheet.
                panel->focusedField()->editor()->setFocus(Qt::OtherFocusReason);
                painter.drawPixmap(panel->geometry().topLeft(), panel->grab());
            }
            return sheet;
        };
        // This page passes its own grab function as the last argument, because a single picture of
        // the window could show only one panel with focus.
        return showPage(window, shot, out, okCode, 400, stage, grab);
    }
    if (name == QLatin1String("kit-overlays")) {
        window.setWindowTitle(QStringLiteral("Quillbay kit overlays"));
        // The panel ignores density, so the list holds just one. Passing both would repeat the
        // same panels.
        const QList<qb::KitOverlaysPanel*> panels = fillGrid<qb::KitOverlaysPanel>(
            window, [](qb::Brightness b, qb::AppDensity) { return new qb::KitOverlaysPanel(b); },
            {qb::AppDensity::comfortable}, 1);
        // The dialog's entrance is over.
        return showPage(window, shot, out, okCode, 600, [&] {
            for (qb::KitOverlaysPanel* panel : panels)
                panel->script();
        });
    }
    if (name == QLatin1String("sheets")) {
        window.setWindowTitle(QStringLiteral("Quillbay sheets"));
        const QList<qb::SheetsPanel*> panels = fillGrid<qb::SheetsPanel>(
            window, [](qb::Brightness b, qb::AppDensity) { return new qb::SheetsPanel(b); },
            {qb::AppDensity::comfortable}, 1);
        // The sheets have sprung open and the dialog has come in.
        return showPage(window, shot, out, okCode, 1500, [&] {
            for (qb::SheetsPanel* panel : panels)
                panel->script();
        });
    }
    if (name == QLatin1String("navigator")) {
        window.setWindowTitle(QStringLiteral("Quillbay navigator"));
        const QList<qb::NavigatorPanel*> panels = fillGrid<qb::NavigatorPanel>(
            window, [](qb::Brightness b, qb::AppDensity) { return new qb::NavigatorPanel(b); },
            {qb::AppDensity::comfortable}, 2);
        // The shot catches the pushed page growing in over the first, its zoom held halfway.
        return showPage(window, shot, out, okCode, 0, [&] {
            for (qb::NavigatorPanel* panel : panels)
                panel->pushFrozenHalfway();
        });
    }
    if (name == QLatin1String("vibe")) {
        window.setWindowTitle(QStringLiteral("Quillbay vibe"));
        const QList<qb::VibePanel*> panels = fillGrid<qb::VibePanel>(
            window, [](qb::Brightness b, qb::AppDensity d) { return new qb::VibePanel(b, d); }, kBothDensities, 4);
        // Shot while the drag is still held: the pill on its way, the inks marbling.
        return showPage(window, shot, out, okCode, 250, [&] {
            for (qb::VibePanel* panel : panels)
                panel->startDrag();
        });
    }
    if (name == QLatin1String("scroll")) {
        window.setWindowTitle(QStringLiteral("Quillbay scroll"));
        const QList<qb::ScrollPanel*> panels = fillGrid<qb::ScrollPanel>(
            window, [](qb::Brightness b, qb::AppDensity) { return new qb::ScrollPanel(b); },
            {qb::AppDensity::comfortable}, 1);
        // The button has scaled in, the retried notices show how it went, the fold is held halfway.
        return showPage(window, shot, out, okCode, 450, [&] {
            for (qb::ScrollPanel* panel : panels)
                panel->script();
        });
    }
    // Reached with --page set only when no branch above took the name, so new pages must be tested
    // before this point. The result is 2, the same code as for a font fallback, and the printed
    // line tells the two apart.
    if (parser.isSet(page)) {
        out << "no page " << name << '\n';
        return 2;
    }

    window.setWindowTitle(QStringLiteral("Quillbay theme gallery"));
    // The returned list is dropped because this sheet has nothing to stage, and plain QWidget is
    // enough as the panel type.
    fillGrid<QWidget>(
        window, [](qb::Brightness b, qb::AppDensity d) { return new qb::GalleryPanel(b, d); }, kBothDensities, 2);
    return showPage(window, shot, out, okCode);
}
