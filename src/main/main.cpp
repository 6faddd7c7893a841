#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quillbay"));
    QApplication::setApplicationName(QStringLiteral("Quillbay"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillbay"));
    window.resize(1100, 720);
    window.show();
    return QApplication::exec();
}
