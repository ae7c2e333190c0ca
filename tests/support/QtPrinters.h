// Readable GoogleTest output for the Qt values the tests compare, instead of their raw bytes.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTime>

#include <cstdio>
#include <ostream>

// suites that link Qt Gui compare colours and pictures too
#if __has_include(<QImage>)
#define TIMBRELKA_PRINT_GUI_TYPES 1
#include <QColor>
#include <QImage>
#endif

QT_BEGIN_NAMESPACE

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{';
    for (const QString& s : l)
        *os << " \"" << s.toStdString() << '"';
    *os << " }";
}

inline void PrintTo(QChar c, std::ostream* os)
{
    char code[8];
    std::snprintf(code, sizeof code, "U+%04X", unsigned(c.unicode()));
    *os << '\'' << QString(c).toStdString() << "' " << code;
}

// Printable ASCII as it is, other bytes as \xNN; long arrays cut after 64 bytes.
inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << b.size() << " bytes \"";
    const qsizetype shown = qMin<qsizetype>(b.size(), 64);
    for (qsizetype i = 0; i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(b[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            *os << char(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(c));
            *os << hex;
        }
    }
    *os << (shown < b.size() ? "\"..." : "\"");
}

inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << 'x' << s.height(); }
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << '(' << p.x() << ", " << p.y() << ')'; }
inline void PrintTo(const QPointF& p, std::ostream* os) { *os << '(' << p.x() << ", " << p.y() << ')'; }

inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.width() << 'x' << r.height() << " at (" << r.x() << ", " << r.y() << ')';
}

inline void PrintTo(const QDate& d, std::ostream* os) { *os << d.toString(Qt::ISODate).toStdString(); }
inline void PrintTo(const QTime& t, std::ostream* os) { *os << t.toString(Qt::ISODateWithMs).toStdString(); }

#ifdef TIMBRELKA_PRINT_GUI_TYPES
inline void PrintTo(const QColor& c, std::ostream* os)
{
    *os << c.name(QColor::HexArgb).toStdString();
}

// Size, format and a checksum of the pixels, enough to tell two pictures apart; the first
// pixels for small pictures.
inline void PrintTo(const QImage& image, std::ostream* os)
{
    if (image.isNull()) {
        *os << "null image";
        return;
    }
    *os << image.width() << 'x' << image.height() << " image, format " << int(image.format());
    quint32 sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        const qsizetype bytes = qsizetype(image.width()) * image.depth() / 8;
        for (qsizetype i = 0; i < bytes; ++i)
            sum = sum * 31 + line[i];
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08X", unsigned(sum));
    *os << ", pixel sum " << hex;
    if (image.width() * image.height() <= 16) {
        *os << ", pixels";
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                std::snprintf(hex, sizeof hex, " %08X", unsigned(image.pixel(x, y)));
                *os << hex;
            }
    }
}
#endif

QT_END_NAMESPACE
