// The yardstick of the cold start: a frameless Qt window that says when it first paints.
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstdio>

namespace {

class BareWindow final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Qt::black);
        if (!_reported) {
            _reported = true;
            std::fputs("first-paint\n", stdout);
            std::fflush(stdout);
        }
    }

private:
    bool _reported = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BareWindow window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.resize(1280, 800);
    window.show();
    return QApplication::exec();
}
