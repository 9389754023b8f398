// Draws the program's icons (assets/Images/*.ico). Run once after changing a
// drawing; the .ico files are kept in the repository.
//
//   g++ -std=c++17 -fPIC tools/make_icons.cpp -o make_icons $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen ./make_icons assets/Images
//
// Each file holds 32x32 (first, the size the windows show), 16x16 and 48x48
// images as 32-bit bitmaps with alpha, the form every icon reader takes.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Drawing = std::function<void(QPainter&)>;  // draws on a 256 x 256 canvas

void Check(QPainter& p)
{
    QPainterPath mark;
    mark.moveTo(28, 136);
    mark.lineTo(100, 208);
    mark.lineTo(232, 52);
    p.setPen(QPen(QColor(0, 90, 0), 64, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(mark);
    p.setPen(QPen(QColor(40, 180, 40), 40, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(mark);
}

void Point(QPainter& p)
{
    // A hand whose index finger points to the right.
    QPainterPath hand;
    hand.addRoundedRect(QRectF(40, 96, 112, 120), 28, 28);         // palm and folded fingers
    hand.addRoundedRect(QRectF(120, 96, 120, 36), 18, 18);         // index finger
    hand.addRoundedRect(QRectF(72, 64, 36, 72), 18, 18);           // thumb
    hand.setFillRule(Qt::WindingFill);
    p.setPen(QPen(QColor(60, 40, 20), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(250, 214, 160));
    p.drawPath(hand.simplified());
    p.setPen(QPen(QColor(150, 100, 60), 8, Qt::SolidLine, Qt::RoundCap));
    for (int y : {152, 180})
        p.drawLine(QPointF(112, y), QPointF(148, y));  // knuckle lines of the folded fingers
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 60, 170));
    p.drawRoundedRect(QRectF(16, 112, 30, 96), 8, 8);  // cuff
}

void ProgramIcon(QPainter& p)
{
    // A fish over water: the food web in one picture.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 240, 255));
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 40, 40);

    QPainterPath water;
    water.moveTo(8, 170);
    for (int i = 0; i < 4; ++i)
        water.cubicTo(8 + 60 * i + 20, 150, 8 + 60 * i + 40, 190, 8 + 60 * (i + 1), 170);
    water.lineTo(248, 208);
    water.quadTo(248, 248, 208, 248);
    water.lineTo(48, 248);
    water.quadTo(8, 248, 8, 208);
    water.closeSubpath();
    p.setBrush(QColor(30, 110, 200));
    p.drawPath(water);

    QPainterPath fish;
    fish.moveTo(44, 100);
    fish.cubicTo(80, 40, 160, 40, 196, 100);
    fish.cubicTo(160, 160, 80, 160, 44, 100);
    QPainterPath tail;
    tail.moveTo(186, 100);
    tail.lineTo(230, 62);
    tail.lineTo(216, 100);
    tail.lineTo(230, 138);
    tail.closeSubpath();
    p.setPen(QPen(QColor(120, 50, 0), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(250, 140, 30));
    p.drawPath(tail);
    p.drawPath(fish);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(82, 90), 14, 14);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(80, 90), 7, 7);
}

void Info(QPainter& p)
{
    p.setPen(QPen(QColor(0, 30, 110), 10));
    p.setBrush(QColor(20, 80, 210));
    p.drawEllipse(QRectF(12, 12, 232, 232));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(128, 72), 22, 22);
    QPainterPath stem;
    stem.moveTo(96, 110);
    stem.lineTo(146, 110);
    stem.lineTo(146, 190);
    stem.lineTo(164, 190);
    stem.lineTo(164, 212);
    stem.lineTo(92, 212);
    stem.lineTo(92, 190);
    stem.lineTo(110, 190);
    stem.lineTo(110, 132);
    stem.lineTo(96, 132);
    stem.closeSubpath();
    p.drawPath(stem);
}

QImage Render(const Drawing& draw, int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    draw(p);
    p.end();
    return img;
}

void Put16(QByteArray& b, unsigned v) { b.append(char(v & 0xFF)); b.append(char((v >> 8) & 0xFF)); }
void Put32(QByteArray& b, unsigned v) { Put16(b, v & 0xFFFF); Put16(b, v >> 16); }

// One icon image: a BITMAPINFOHEADER with doubled height, the colour rows
// bottom-up in BGRA, then the 1-bit transparency mask (rows padded to 32 bits).
QByteArray IconBitmap(const QImage& img)
{
    const int w = img.width(), h = img.height();
    QByteArray b;
    Put32(b, 40);
    Put32(b, unsigned(w));
    Put32(b, unsigned(2 * h));
    Put16(b, 1);
    Put16(b, 32);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y);
            b.append(char(qBlue(c)));
            b.append(char(qGreen(c)));
            b.append(char(qRed(c)));
            b.append(char(qAlpha(c)));
        }
    }
    const int maskRow = ((w + 31) / 32) * 4;
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < w; ++x) {
            if (qAlpha(img.pixel(x, y)) < 128)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        b.append(row);
    }
    return b;
}

bool WriteIcon(const QString& path, const Drawing& draw)
{
    const std::vector<int> sizes{32, 16, 48};
    std::vector<QByteArray> images;
    for (int s : sizes)
        images.push_back(IconBitmap(Render(draw, s)));

    QByteArray out;
    Put16(out, 0);
    Put16(out, 1);  // icon
    Put16(out, unsigned(sizes.size()));
    unsigned offset = 6 + 16 * unsigned(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        out.append(char(sizes[i]));
        out.append(char(sizes[i]));
        out.append('\0');  // no palette
        out.append('\0');
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, unsigned(images[i].size()));
        Put32(out, offset);
        offset += unsigned(images[i].size());
    }
    for (const QByteArray& img : images)
        out.append(img);

    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(out) == out.size() && f.flush();
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    const struct { const char* name; Drawing draw; } icons[] = {
        {"Check.ico", Check},
        {"Point.ico", Point},
        {"TrophnetIcon.ico", ProgramIcon},
        {"W95Info.ico", Info},
    };
    for (const auto& icon : icons) {
        if (!WriteIcon(dir.filePath(QString::fromLatin1(icon.name)), icon.draw)) {
            std::fprintf(stderr, "cannot write %s\n", icon.name);
            return 1;
        }
    }
    return 0;
}
