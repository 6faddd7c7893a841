#include "morph_demo_view.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <QVariantAnimation>

#include <cstdio>

// Usage: morph_demo [--gap <px>] [--lit] [--screenshot <png>]
// Without --gap the gap swings between 14 and 0 px, so the pieces merge and part again. For a closer look
// run it with QT_SCALE_FACTOR=4: the skin paints at the device's resolution.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quillbay"));
    QApplication::setApplicationName(QStringLiteral("Quillbay"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption gapOption(QStringLiteral("gap"), QStringLiteral("Fixed gap between the pieces."),
                                       QStringLiteral("px"));
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshot"), QStringLiteral("Save the window to this PNG and quit."), QStringLiteral("png"));
    const QCommandLineOption litOption(QStringLiteral("lit"), QStringLiteral("Tint the first piece."));
    parser.addOption(gapOption);
    parser.addOption(litOption);
    parser.addOption(screenshotOption);
    parser.process(app);

    qb::MorphDemoView view;
    view.setWindowTitle(QStringLiteral("Liquid morph"));
    view.setLit(parser.isSet(litOption));

    QVariantAnimation swing;
    if (parser.isSet(gapOption)) {
        bool ok = false;
        const double gap = parser.value(gapOption).toDouble(&ok);
        if (!ok) {
            std::fprintf(stderr, "--gap needs a number\n");
            return 2;
        }
        view.setGap(gap);
    } else {
        swing.setStartValue(14.0);
        swing.setKeyValueAt(0.5, 0.0);
        swing.setEndValue(14.0);
        swing.setDuration(4000);
        swing.setLoopCount(-1);
        QObject::connect(&swing, &QVariantAnimation::valueChanged, &view,
                         [&view](const QVariant& gap) { view.setGap(gap.toDouble()); });
        swing.start();
    }
    view.show();

    if (parser.isSet(screenshotOption)) {
        const QString file = parser.value(screenshotOption);
        QTimer::singleShot(0, &view, [&view, file] {
            const bool saved = view.grab().save(file);
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return QApplication::exec();
}
