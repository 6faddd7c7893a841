// The theme gallery: light and dark × comfortable and compact on one sheet; other pages by name.
//   gallery [--page gestures] [--screenshot <png>]
// Prints how the application's font family resolves per weight and whether the icon font has the
// glyphs the interface uses; exits with 2 when anything falls back.

#include "core/app/theme/app_fonts.h"
#include "core/app/theme/app_typography.h"
#include "core/app/theme/color_scheme.h"
#include "desktop_kit/kit_icon.h"
#include "gallery_panel.h"
#include "gestures_page.h"
#include "states_page.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QTextStream>
#include <QTimer>
#include <QVariantAnimation>

namespace {

bool fontsResolve(QTextStream& out)
{
    bool ok = qb::AppFonts::registerAll();
    for (const auto& face : qb::AppTypography::bundledFaces) {
        qb::TextStyle style = qb::AppTypography::of(qb::ColorScheme::light()).bodyMedium;
        style.fontWeight = face.weight;
        const QFontInfo info(style.font());
        const bool resolved = info.family() == QLatin1String("Source Code Pro") && info.weight() == face.weight;
        out << qb::AppTypography::fontFamily << ' ' << face.weight << " -> " << info.family() << ' ' << info.styleName()
            << (resolved ? "" : "  FALLBACK") << '\n';
        ok = ok && resolved;
    }
    const QFont icons(QString::fromLatin1(qb::KitIcon::family));
    const QFontMetricsF metrics(icons);
    int missing = 0;
    for (char32_t code : {0xE1B2, 0xE11C, 0xE167, 0xE09E, 0xE152, 0xE54E, 0xE3D4, 0xE19F}) {
        if (!metrics.inFontUcs4(code)) {
            out << "missing icon U+" << QString::number(code, 16).toUpper() << '\n';
            ++missing;
        }
    }
    out << "icons -> " << QFontInfo(icons).family() << (missing ? "  MISSING GLYPHS" : "") << '\n';
    out.flush();
    return ok && missing == 0 && QFontInfo(icons).family() == QLatin1String("lucide");
}

// Saves `window` to `path` and quits with `okCode`, or with 1 when it could not be written.
void saveAndQuit(QWidget& window, const QString& path, QTextStream& out, int okCode)
{
    if (!window.grab().save(path)) {
        out << "could not write " << path << '\n';
        QApplication::exit(1);
        return;
    }
    out << "wrote " << path << '\n';
    QApplication::exit(okCode);
}

int showGestures(QTextStream& out, const QString& screenshot, int okCode)
{
    qb::GesturesPage window;
    window.setWindowTitle(QStringLiteral("Quillbay gestures"));
    window.resize(window.sizeHint());
    window.show();
    // Gestures are scripted once the window is mapped; the shot waits, on the animation timer, until the
    // released tug is back at rest and the held ones have caught up with their pointers.
    QVariantAnimation settle;
    settle.setDuration(1500);
    QObject::connect(&settle, &QVariantAnimation::finished, &window, [&] {
        if (!screenshot.isEmpty())
            saveAndQuit(window, screenshot, out, okCode);
    });
    QTimer::singleShot(0, &window, [&] {
        window.script();
        settle.start();
    });
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quillbay"));
    QApplication::setApplicationName(QStringLiteral("Quillbay"));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save the sheet to <png> and quit."), QStringLiteral("png"));
    parser.addOption(screenshot);
    const QCommandLineOption page(QStringLiteral("page"), QStringLiteral("Show the page <name>: gestures, states."),
                                  QStringLiteral("name"));
    parser.addOption(page);
    parser.process(app);

    QTextStream out(stdout);
    const bool fontsOk = fontsResolve(out);

    if (parser.value(page) == QLatin1String("gestures"))
        return showGestures(out, parser.isSet(screenshot) ? parser.value(screenshot) : QString(), fontsOk ? 0 : 2);
    if (parser.value(page) == QLatin1String("states"))
        return qb::showStates(out, parser.isSet(screenshot) ? parser.value(screenshot) : QString(), fontsOk ? 0 : 2);
    if (parser.isSet(page)) {
        out << "no page " << parser.value(page) << '\n';
        return 2;
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillbay theme gallery"));
    auto* grid = new QGridLayout(&window);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    int index = 0;
    for (qb::Brightness brightness : {qb::Brightness::light, qb::Brightness::dark}) {
        for (qb::AppDensity density : {qb::AppDensity::comfortable, qb::AppDensity::compact}) {
            grid->addWidget(new qb::GalleryPanel(brightness, density), index / 2, index % 2);
            ++index;
        }
    }
    // Every panel at full size, even where the screen is smaller: the screenshot is rendered, not read back.
    window.resize(grid->sizeHint());
    window.show();

    if (!parser.isSet(screenshot))
        return QApplication::exec();
    // Once the window is mapped and painted.
    QTimer::singleShot(0, &window, [&] { saveAndQuit(window, parser.value(screenshot), out, fontsOk ? 0 : 2); });
    return QApplication::exec();
}
