// Renders the program's SVG icon into PNG files of the icon theme's sizes, at build time.
// usage: timbrelka_iconrender ICON.svg OUT_DIR PREFIX SIZE...  (writes OUT_DIR/PREFIX<SIZE>.png)

// Qt
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

// std
#include <cstdio>

// Returns 2 for bad arguments and 1 when the SVG cannot be read or a PNG cannot be written. Sizes
// are handled one at a time, so files written before a bad size or a failed save stay on disk.
int main(int argc, char** argv)
{
    // The count includes the program name, so 5 means at least one size.
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s ICON.svg OUT_DIR PREFIX SIZE...\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "iconrender: %s is not a readable SVG picture\n", argv[1]);
        return 1;
    }
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    const QString prefix = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLatin1(argv[i]).toInt(&ok);
        if (!ok || size < 16 || size > 1024) {
            std::fprintf(stderr, "iconrender: bad size '%s' (16..1024)\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels; without the fill, whatever the SVG leaves
        // undrawn would show garbage.
        image.fill(Qt::transparent);
        {
            // The inner block destroys the painter, which ends painting on the image before it is
            // saved.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            renderer.render(&painter, QRectF(0, 0, size, size));
        }
        // With "out", "app-" and 48 this gives out/app-48.png.
        const QString file = QStringLiteral("%1/%2%3.png").arg(outDir, prefix).arg(size);
        if (!QDir().mkpath(outDir) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "iconrender: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
