/*
 * Draws the tool's icons, background and logo in code instead of loading them from finished
 * images. The constructor registers the font files and keeps the first usable family for the logo.
 * pictures() gives the path and size of the images, and draw() finds a path in that list and in
 * its own table of painters, then runs the painter on a transparent image of that size. The icon
 * painters mostly use fixed pixel coordinates, so a picture's size and its painter have to be
 * changed together. QFontDatabase needs a QGuiApplication, which must exist before an object is
 * built.
 */
#include "CImageSet.h"

#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <functional>

namespace {

// Shared palette: light strokes, green highlights and a dark green for details on top of the
// green. The background writes the accent's numbers out again with its own alpha, so a new accent
// has to be entered there too.
const QColor kLine(0xe6, 0xe6, 0xe6);
const QColor kAccent(0x80, 0xc3, 0x42);
const QColor kDark(0x1d, 0x2a, 0x14);

// Round caps reach half the pen's width past the end points: a 1.6 wide line that starts at x = 2
// covers pixels from 1.2. Coordinates near the border have to leave room for that.
QPen linePen(qreal width, const QColor &color = kLine)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void drawPin(QPainter &p, const QSize &s)
{
    // A route with a location pin at its end.
    p.setPen(linePen(1.6));
    QPainterPath route;
    // The route hangs from the bottom edge: at a height of 27 it runs from (2, 24) to (11, 14).
    // The pin's coordinates do not follow the height.
    route.moveTo(2, s.height() - 3);
    route.cubicTo(8, s.height() - 9, 4, s.height() - 14, 11, s.height() - 13);
    p.drawPath(route);
    QPainterPath pin;
    const QPointF top(17, 2);
    pin.moveTo(17, 19);
    // Two mirrored curves, from the tip up to the top and back down; their control points lie 7 to
    // the left and right of x = 17.
    pin.cubicTo(10, 12, 10, top.y(), top.x(), top.y());
    pin.cubicTo(24, top.y(), 24, 12, 17, 19);
    // Pen and brush stay set from one call to the next, so without this the route's pen would
    // outline the pin. The other painters switch the pen off before solid shapes for the same
    // reason.
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawPath(pin);
    p.setBrush(kDark);
    p.drawEllipse(QPointF(17, 8.5), 2.6, 2.6);
}

// The card's outline has its upper right corner cut off, from (17, 1.5) to (23, 7). The dark lines
// cross at (12.5, 12), the middle of the chip, and go on top of it.
void drawSim(QPainter &p, const QSize &)
{
    QPainterPath card;
    card.moveTo(3, 1.5);
    card.lineTo(17, 1.5);
    card.lineTo(23, 7);
    card.lineTo(23, 19.5);
    card.lineTo(3, 19.5);
    card.closeSubpath();
    p.setPen(linePen(1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(card);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawRoundedRect(QRectF(7, 8, 11, 8), 1.5, 1.5);
    p.setPen(linePen(1, kDark));
    p.drawLine(QPointF(12.5, 8), QPointF(12.5, 16));
    p.drawLine(QPointF(7, 12), QPointF(18, 12));
}

void drawPeripheral(QPainter &p, const QSize &)
{
    p.setPen(linePen(1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(6, 5, 12, 12), 2, 2);
    for (int i = 0; i < 3; ++i) {
        // Gives 8.5, 12 and 15.5, evenly placed around the body's middle at x = 12. The same
        // steps, moved up by 0.5, place the side pins at y = 8, 11.5 and 15.
        const qreal c = 8.5 + i * 3.5;
        p.drawLine(QPointF(c, 1.5), QPointF(c, 5));
        p.drawLine(QPointF(c, 17), QPointF(c, 20.5));
        p.drawLine(QPointF(2, c - 0.5), QPointF(6, c - 0.5));
        p.drawLine(QPointF(18, c - 0.5), QPointF(22, c - 0.5));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawRect(QRectF(9, 8, 6, 6));
}

// Drawn from the outside in, since each smaller disc has to cover the middle of the larger one.
void drawIButton(QPainter &p, const QSize &)
{
    p.setPen(linePen(1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(QPointF(12, 12), 5.5, 5.5);
    p.setBrush(kDark);
    p.drawEllipse(QPointF(12, 12), 2, 2);
}

void drawBluetooth(QPainter &p, const QSize &)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawRoundedRect(QRectF(2, 0.5, 18, 21), 9, 9);
    QPainterPath rune;
    // The rune is one unbroken stroke through six points: down across, up the vertical line at x =
    // 11 and back across. The order of the points matters, as another order would join the wrong
    // corners.
    rune.moveTo(6.5, 7);
    rune.lineTo(15, 14.5);
    rune.lineTo(11, 18);
    rune.lineTo(11, 4);
    rune.lineTo(15, 7.5);
    rune.lineTo(6.5, 15);
    p.setPen(linePen(1.6, Qt::white));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rune);
}

void drawAlarm(QPainter &p, const QSize &)
{
    QPainterPath bell;
    bell.moveTo(4, 19);
    bell.cubicTo(7, 16, 6, 11, 7, 8);
    // The top of this curve lies at y = 5: a quarter of the ends' 8 plus three quarters of the
    // control points' 4. The knob drawn last, centred at 3.5 with radius 1.5, ends at the same
    // height.
    bell.cubicTo(8, 4, 17, 4, 18, 8);
    bell.cubicTo(19, 11, 18, 16, 21, 19);
    bell.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe5, 0x39, 0x35));
    p.drawPath(bell);
    p.setBrush(kLine);
    p.drawEllipse(QPointF(12.5, 21.5), 2.2, 2.2);
    p.drawEllipse(QPointF(12.5, 3.5), 1.5, 1.5);
}

void drawMessages(QPainter &p, const QSize &)
{
    p.setPen(linePen(1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1.5, 2.5, 19, 14), 1.5, 1.5);
    p.setPen(linePen(1.5, kAccent));
    // The flap is an open path, and drawPath() would fill it as if closed; the empty brush set
    // above keeps it a line.
    QPainterPath flap;
    flap.moveTo(2.5, 3.5);
    flap.lineTo(11, 10.5);
    flap.lineTo(19.5, 3.5);
    p.drawPath(flap);
}

void drawRoaming(QPainter &p, const QSize &)
{
    const QRectF globe(2, 1.5, 19, 19);
    p.setPen(linePen(1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(globe);
    p.drawEllipse(QRectF(7, 1.5, 9, 19));
    p.drawLine(QPointF(2, 11), QPointF(21, 11));
    p.setPen(linePen(1.4, kAccent));
    // The parallels lie 4.5 above and below the equator at y = 11. There the globe is about 8.4
    // wide on either side of its middle, so lines reaching 8 stay inside the circle.
    p.drawLine(QPointF(3.5, 6.5), QPointF(19.5, 6.5));
    p.drawLine(QPointF(3.5, 15.5), QPointF(19.5, 15.5));
}

void drawTraffic(QPainter &p, const QSize &)
{
    p.setPen(linePen(1.6));
    p.setBrush(Qt::NoBrush);
    // drawArc() counts in sixteenths of a degree, anticlockwise from the right, so this is the
    // upper half circle. Its centre is (11.5, 12.5), where the base line closes it and the needle
    // starts.
    p.drawArc(QRectF(2, 3, 19, 19), 0 * 16, 180 * 16);
    p.drawLine(QPointF(2, 12.5), QPointF(21, 12.5));
    p.setPen(linePen(1.8, kAccent));
    p.drawLine(QPointF(11.5, 12.5), QPointF(16.5, 6.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    // Drawn after the needle to cover its lower end.
    p.drawEllipse(QPointF(11.5, 12.5), 2, 2);
    p.setBrush(kLine);
    p.drawRoundedRect(QRectF(5, 16, 13, 4), 1.5, 1.5);
}

void drawService(QPainter &p, const QSize &)
{
    // A gear: eight teeth around a ring.
    const QPointF c(11.5, 11);
    QPainterPath gear;
    const int teeth = 8;
    // Tooth tips at radius 10 and gaps at 7.5 take turns, 16 steps of 22.5 degrees. Step 0 runs
    // from -11.25 to 11.25 degrees, and each step starts at the angle where the last one ended, so
    // the joining line becomes the side of a tooth.
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal r = (i % 2 == 0) ? 10 : 7.5;
        const qreal a0 = (i - 0.5) * M_PI / teeth;
        const qreal a1 = (i + 0.5) * M_PI / teeth;
        const QPointF p0(c.x() + r * qCos(a0), c.y() + r * qSin(a0));
        const QPointF p1(c.x() + r * qCos(a1), c.y() + r * qSin(a1));
        if (i == 0)
            gear.moveTo(p0);
        else
            gear.lineTo(p0);
        gear.lineTo(p1);
    }
    gear.closeSubpath();
    // With odd-even filling this circle becomes a hole that stays transparent. The dot of radius
    // 1.8 drawn later leaves a ring of 1.7 open around it.
    gear.addEllipse(c, 3.5, 3.5);
    gear.setFillRule(Qt::OddEvenFill);
    p.setPen(Qt::NoPen);
    p.setBrush(kLine);
    p.drawPath(gear);
    p.setBrush(kAccent);
    p.drawEllipse(c, 1.8, 1.8);
}

void drawState(QPainter &p, const QSize &)
{
    p.setPen(linePen(1.4));
    p.drawLine(QPointF(2, 20), QPointF(21, 20));
    p.setPen(Qt::NoPen);
    const qreal heights[] = {7, 12, 9, 16};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(i == 3 ? kAccent : kLine);
        // The top is worked out from the height so that the bars share a foot at y = 18.5. The
        // last one starts at x = 17 and reaches from 2.5 down to 18.5.
        p.drawRect(QRectF(3.5 + i * 4.5, 18.5 - heights[i], 3, heights[i]));
    }
}

void drawTerminal(QPainter &p, const QSize &)
{
    p.setPen(linePen(1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1, 1.5, 20, 18), 2, 2);
    p.drawLine(QPointF(1, 5.5), QPointF(21, 5.5));
    p.setPen(linePen(1.6, kAccent));
    QPainterPath prompt;
    prompt.moveTo(5, 9);
    prompt.lineTo(8.5, 12);
    prompt.lineTo(5, 15);
    p.drawPath(prompt);
    p.drawLine(QPointF(11, 15.5), QPointF(16, 15.5));
}

// The aerial is drawn after the body and starts on its upper edge at y = 8; the green tip then
// covers its end.
void drawDevice(QPainter &p, const QSize &)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kLine);
    p.drawRoundedRect(QRectF(2, 8, 21, 13), 2.5, 2.5);
    p.setPen(linePen(1.6));
    p.drawLine(QPointF(18, 8), QPointF(18, 2));
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(QPointF(18, 2.5), 1.8, 1.8);
    p.drawEllipse(QPointF(7, 14.5), 2, 2);
    p.setBrush(kDark);
    p.drawRect(QRectF(11, 12.5, 8, 1.5));
    p.drawRect(QRectF(11, 15.5, 8, 1.5));
}

void drawLower(QPainter &p, const QSize &)
{
    p.setPen(linePen(2));
    p.drawLine(QPointF(2, 10.5), QPointF(11, 10.5));
}

// The strokes run from 2.5 to 10.5 both ways and so cross at 6.5, the middle of the 13 pixel
// picture.
void drawClose(QPainter &p, const QSize &)
{
    p.setPen(linePen(2));
    p.drawLine(QPointF(2.5, 2.5), QPointF(10.5, 10.5));
    p.drawLine(QPointF(10.5, 2.5), QPointF(2.5, 10.5));
}

void drawBackground(QPainter &p, const QSize &s)
{
    // A dark green field with a faint map grid and a route across it; the
    // pages lie on it behind a darkened panel.
    QLinearGradient ground(0, 0, s.width(), s.height());
    ground.setColorAt(0, QColor(0x10, 0x1c, 0x0d));
    ground.setColorAt(1, QColor(0x05, 0x09, 0x04));
    // The ground is opaque and has to come first; the grid, the route and the glow are laid over
    // it in that order.
    p.fillRect(QRect(QPoint(0, 0), s), ground);
    p.setPen(QPen(QColor(0x2a, 0x3d, 0x22), 1));
    // The lines start at the edge itself; for a width of 592 the last one is at 555, because 16 *
    // 37 = 592 is already outside.
    for (int x = 0; x < s.width(); x += 37)
        p.drawLine(x, 0, x, s.height());
    for (int y = 0; y < s.height(); y += 37)
        p.drawLine(0, y, s.width(), y);
    QPainterPath route;
    // The route starts 10 pixels left of the picture and ends 10 pixels right of it, so its round
    // ends are not seen.
    route.moveTo(-10, s.height() * 0.8);
    route.cubicTo(s.width() * 0.3, s.height() * 0.55, s.width() * 0.35, s.height() * 0.95, s.width() * 0.6,
                  s.height() * 0.6);
    route.cubicTo(s.width() * 0.8, s.height() * 0.35, s.width() * 0.7, s.height() * 0.15, s.width() + 10,
                  s.height() * 0.2);
    QPen routePen(QColor(0x80, 0xc3, 0x42, 110), 6);
    routePen.setCapStyle(Qt::RoundCap);
    p.setPen(routePen);
    p.drawPath(route);
    // Centred on the point where the two curves of the route meet. It fades to alpha 0 at 45
    // percent of the width, about 266 pixels for 592, so the rectangle drawn with it shows no
    // edge.
    QRadialGradient glow(QPointF(s.width() * 0.6, s.height() * 0.6), s.width() * 0.45);
    glow.setColorAt(0, QColor(0x80, 0xc3, 0x42, 40));
    glow.setColorAt(1, QColor(0x80, 0xc3, 0x42, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRect(QRect(QPoint(0, 0), s));
}

// A ring with a tail, then the name to its right. The disc ends at x = 24 and the text box starts
// at 30. The font size is set in pixels so that the text keeps its height at other screen
// resolutions.
void drawLogo(QPainter &p, const QSize &s, const QString &family)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(QPointF(13, 13), 11, 11);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(13, 13), 5.5, 5.5);
    p.setBrush(kAccent);
    p.drawPolygon(QPolygonF({QPointF(15, 16), QPointF(23, 24), QPointF(19, 24), QPointF(12.5, 18)}));
    QFont font(family);
    font.setPixelSize(17);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(font);
    p.setPen(kLine);
    p.drawText(QRectF(30, 0, s.width() - 30, s.height()), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("QUORVILEN"));
}

} // namespace

CImageSet::CImageSet(const QStringList &fontFiles)
{
    // A file that cannot be registered, or that yields no family, is noted in unreadable and the
    // loop goes on. Later usable files are registered too but do not replace the first family; if
    // none is usable, fontFamily is not set here.
    for (const QString &file : fontFiles) {
        const int id = QFontDatabase::addApplicationFont(file);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || families.isEmpty())
            unreadable << file;
        else if (fontFamily.isEmpty())
            fontFamily = families.first();
    }
}

// The paths are also the keys of the table in draw() and must match it letter by letter, odd
// spellings included. An entry without a painter there gives a null image.
QList<CImageSet::SPicture> CImageSet::pictures()
{
    return {
        {QStringLiteral("BG/bg_connection.png"), QSize(592, 591)},
        {QStringLiteral("Menu/manu_track.png"), QSize(26, 27)},
        {QStringLiteral("Menu/menu_connection.png"), QSize(26, 21)},
        {QStringLiteral("Menu/menu_periph.png"), QSize(24, 22)},
        {QStringLiteral("Menu/menu_iButton.png"), QSize(24, 24)},
        {QStringLiteral("Menu/manu_bluetooth.png"), QSize(22, 22)},
        {QStringLiteral("Menu/menu_alarm.png"), QSize(25, 25)},
        {QStringLiteral("Menu/menu_messages.png"), QSize(22, 19)},
        {QStringLiteral("Menu/menu_roaming.png"), QSize(23, 22)},
        {QStringLiteral("Menu/menu_trafic.png"), QSize(23, 22)},
        {QStringLiteral("Menu/menu_service.png"), QSize(23, 22)},
        {QStringLiteral("Menu/menu_state.png"), QSize(23, 22)},
        {QStringLiteral("Menu/menu_terminal.png"), QSize(22, 21)},
        {QStringLiteral("device.png"), QSize(25, 23)},
        {QStringLiteral("quorvilen_logo.png"), QSize(162, 26)},
        {QStringLiteral("win_lower.png"), QSize(13, 13)},
        {QStringLiteral("win_close.png"), QSize(13, 13)},
    };
}

// Returns a null image when the path is missing from either table. The logo's entry is a lambda
// because its painter also needs the font family, which the common signature has no place for.
QImage CImageSet::draw(const QString &path) const
{
    using Painter = std::function<void(QPainter &, const QSize &)>;
    const QList<QPair<QString, Painter>> painters = {
        {QStringLiteral("BG/bg_connection.png"), drawBackground},
        {QStringLiteral("Menu/manu_track.png"), drawPin},
        {QStringLiteral("Menu/menu_connection.png"), drawSim},
        {QStringLiteral("Menu/menu_periph.png"), drawPeripheral},
        {QStringLiteral("Menu/menu_iButton.png"), drawIButton},
        {QStringLiteral("Menu/manu_bluetooth.png"), drawBluetooth},
        {QStringLiteral("Menu/menu_alarm.png"), drawAlarm},
        {QStringLiteral("Menu/menu_messages.png"), drawMessages},
        {QStringLiteral("Menu/menu_roaming.png"), drawRoaming},
        {QStringLiteral("Menu/menu_trafic.png"), drawTraffic},
        {QStringLiteral("Menu/menu_service.png"), drawService},
        {QStringLiteral("Menu/menu_state.png"), drawState},
        {QStringLiteral("Menu/menu_terminal.png"), drawTerminal},
        {QStringLiteral("device.png"), drawDevice},
        {QStringLiteral("quorvilen_logo.png"),
         [this](QPainter &p, const QSize &s) { drawLogo(p, s, fontFamily); }},
        {QStringLiteral("win_lower.png"), drawLower},
        {QStringLiteral("win_close.png"), drawClose},
    };
    QSize size;
    for (const SPicture &picture : pictures()) {
        if (picture.path == path)
            size = picture.size;
    }
    for (const auto &entry : painters) {
        // size keeps its invalid default when pictures() does not know the path, and isEmpty() is
        // true for that as well.
        if (entry.first != path || size.isEmpty())
            continue;
        // QPainter blends best in the premultiplied format; the result is converted to plain
        // ARGB32 at the end.
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, which would show wherever the painter leaves the
        // picture untouched.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        entry.second(painter, size);
        // Painting has to be finished before the image is converted, as the painter is still
        // active on it until then.
        painter.end();
        return image.convertToFormat(QImage::Format_ARGB32);
    }
    return QImage();
}
