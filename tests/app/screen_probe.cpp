// Finds where a colour shows on the X screen, for tests that drive the real
// program with X input: given a reference picture and a pixel of it, prints
// the centre and size of the box of screen pixels of that pixel's colour, as
// "X Y WIDTH HEIGHT". Exits with 1 when the colour is nowhere on the screen.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Smoothing blends a shape's edge into its neighbours; its inside keeps the
// colour within a step or two.
constexpr int kTolerance = 6;

bool Near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= kTolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= kTolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= kTolerance;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s REFERENCE.png X Y\n", argv[0]);
        return 2;
    }
    QGuiApplication application(argc, argv);
    const QImage reference(QString::fromLocal8Bit(argv[1]));
    const QPoint sample(std::atoi(argv[2]), std::atoi(argv[3]));
    if (!reference.valid(sample)) {
        std::fprintf(stderr, "%s has no pixel %d, %d\n", argv[1], sample.x(), sample.y());
        return 2;
    }
    const QRgb wanted = reference.pixel(sample);
    const QImage screen =
        QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    QRect box;
    for (int y = 0; y < screen.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x) {
            if (Near(line[x], wanted)) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    if (box.isEmpty()) {
        return 1;
    }
    std::printf("%d %d %d %d\n", box.center().x(), box.center().y(), box.width(), box.height());
    return 0;
}
