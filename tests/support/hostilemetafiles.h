#pragma once
// Hostile Windows metafiles, made record by record: what an operator could
// upload as an order attachment to take a desk down. Each is small; what it
// does to the metafile readers (libwmf, libemf2svg) is named with it. The
// metafile drawer's fuzz target and the viewer's tests share them.

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace testsupport {

/** One hostile file: its name, its stored type ("wmf", "emf") and its bytes. */
struct HostileMetafile
{
    QString name;
    QString type;
    QByteArray bytes;
    /** Drawn within the drawer's limits (what the reader can read of it); else not shown. */
    bool drawn = false;
};

namespace hostile {

inline void put16(QByteArray& b, int v)
{
    const quint16 le = qToLittleEndian(quint16(v));
    b.append(reinterpret_cast<const char*>(&le), 2);
}

inline void put32(QByteArray& b, qint64 v)
{
    const quint32 le = qToLittleEndian(quint32(v));
    b.append(reinterpret_cast<const char*>(&le), 4);
}

/** A WMF record: its size in 16-bit words, its function, its parameters. */
inline QByteArray wmfRecord(int function, const QByteArray& params)
{
    QByteArray r;
    put32(r, 3 + params.size() / 2);
    put16(r, function);
    return r + params;
}

/** A placeable WMF of a 1000 x 750 frame (an inch is 1440), its records and the end record. */
inline QByteArray wmf(const std::vector<QByteArray>& records, int objects = 1)
{
    QByteArray placeable;
    put32(placeable, 0x9AC6CDD7);
    put16(placeable, 0);
    for (int v : {0, 0, 1000, 750})
        put16(placeable, v);
    put16(placeable, 1440);
    put32(placeable, 0);
    quint16 sum = 0;
    for (int i = 0; i < placeable.size(); i += 2)
        sum ^= qFromLittleEndian<quint16>(placeable.constData() + i);
    put16(placeable, sum);

    QByteArray body;
    qsizetype longest = 3;
    std::vector<QByteArray> all = records;
    all.push_back(wmfRecord(0x0000, {})); // the end
    for (const QByteArray& r : all) {
        body += r;
        longest = std::max<qsizetype>(longest, r.size() / 2);
    }
    QByteArray header;
    put16(header, 1);     // in memory
    put16(header, 9);     // the header's words
    put16(header, 0x300); // version
    put32(header, 9 + body.size() / 2);
    put16(header, objects);
    put32(header, longest);
    put16(header, 0);
    return placeable + header + body;
}

/** The window's origin at 0, 0 and its extent, in logical units. */
inline std::vector<QByteArray> window(int width, int height)
{
    QByteArray origin, extent;
    put16(origin, 0);
    put16(origin, 0);
    put16(extent, height);
    put16(extent, width);
    return {wmfRecord(0x020B, origin), wmfRecord(0x020C, extent)};
}

} // namespace hostile

/**
 * A polygon zigzagging across the picture 8000 times (32 KB): libwmf spends
 * over a minute of processor time on it.
 */
inline QByteArray EndlessPolygonWmf()
{
    constexpr int Points = 8000;
    QByteArray params;
    hostile::put16(params, Points);
    for (int i = 0; i < Points; ++i) {
        hostile::put16(params, i * 1000 / Points);
        hostile::put16(params, i % 2 == 0 ? 0 : 750);
    }
    std::vector<QByteArray> records = hostile::window(1000, 750);
    records.push_back(hostile::wmfRecord(0x0324, params));
    return hostile::wmf(records);
}

/** Eight letters in a font of 32767 units on a window 10 units wide: libwmf never finishes the text. */
inline QByteArray GiantTextWmf()
{
    QByteArray font;
    hostile::put16(font, 32767); // height
    for (int i = 0; i < 3; ++i)
        hostile::put16(font, 0);
    hostile::put16(font, 400);
    font.append(8, '\0');
    font.append(QByteArray("Liberation Sans").leftJustified(32, '\0'));
    QByteArray select;
    hostile::put16(select, 0);
    QByteArray text;
    hostile::put16(text, 8);
    text.append("WWWWWWWW");
    hostile::put16(text, 5);
    hostile::put16(text, 0);
    std::vector<QByteArray> records = hostile::window(10, 10);
    records.push_back(hostile::wmfRecord(0x02FB, font));
    records.push_back(hostile::wmfRecord(0x012D, select));
    records.push_back(hostile::wmfRecord(0x0521, text));
    return hostile::wmf(records);
}

/**
 * A bitmap that says it is 30000 x 30000 pixels of 32 bits, in a record of
 * 100 bytes: libwmf asks for 3.6 GB for it. Within the drawer's memory
 * limit the allocation fails and the rest of the picture is drawn.
 */
inline QByteArray GiantBitmapWmf()
{
    QByteArray params;
    hostile::put32(params, 0x00CC0020); // copy
    hostile::put16(params, 0);          // colours as RGB
    for (int v : {100, 100, 0, 0, 750, 1000, 0, 0}) // the source's size and place, the destination's
        hostile::put16(params, v);
    hostile::put32(params, 40); // the bitmap's header
    hostile::put32(params, 30000);
    hostile::put32(params, 30000);
    hostile::put16(params, 1);
    hostile::put16(params, 32);
    for (int i = 0; i < 6; ++i)
        hostile::put32(params, 0);
    params.append(64, '\0');
    std::vector<QByteArray> records = hostile::window(1000, 750);
    records.push_back(hostile::wmfRecord(0x0F43, params));
    return hostile::wmf(records);
}

/** A good WMF: a red block over most of the frame. */
inline QByteArray RedBlockWmf()
{
    QByteArray brush, select, rectangle;
    hostile::put16(brush, 0); // solid
    hostile::put32(brush, 0x001010D0);
    hostile::put16(brush, 0);
    hostile::put16(select, 0);
    for (int v : {700, 900, 50, 100}) // bottom, right, top, left
        hostile::put16(rectangle, v);
    std::vector<QByteArray> records = hostile::window(1000, 750);
    records.push_back(hostile::wmfRecord(0x02FC, brush));
    records.push_back(hostile::wmfRecord(0x012D, select));
    records.push_back(hostile::wmfRecord(0x041B, rectangle));
    return hostile::wmf(records);
}

/** The corpus: every hostile file, and what each does to the readers. */
inline std::vector<HostileMetafile> HostileMetafiles()
{
    return {
        {QStringLiteral("endless polygon"), QStringLiteral("wmf"), EndlessPolygonWmf()},
        {QStringLiteral("giant text"), QStringLiteral("wmf"), GiantTextWmf()},
        {QStringLiteral("giant bitmap"), QStringLiteral("wmf"), GiantBitmapWmf(), true},
        {QStringLiteral("cut short"), QStringLiteral("wmf"), EndlessPolygonWmf().left(40)},
        {QStringLiteral("no metafile"), QStringLiteral("emf"), QByteArray("EMF, but no record of one")},
    };
}

} // namespace testsupport
