#include "CTextLayoutCheck.h"

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPair>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Less than this is rounding between positioners, not a text out of place.
constexpr qreal kSlack = 0.5;

bool isText(const QQuickItem *item)
{
    return item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

qreal number(const QObject *object, const char *name)
{
    return object->property(name).toReal();
}

QQuickItem *itemProperty(const QObject *object, const char *name)
{
    return object->property(name).value<QQuickItem *>();
}

int pixels(qreal overflow)
{
    return std::max(1, int(std::ceil(overflow - 0.01)));
}

bool within(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (; item; item = item->parentItem()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QRectF sceneClip(const QQuickItem *item)
{
    return item->mapRectToScene(item->clipRect());
}

// A flickable whose content can move up and down.
bool scrolls(const QQuickItem *item)
{
    if (!item->inherits("QQuickFlickable"))
        return false;
    const qreal content = number(item, "contentHeight") + number(item, "topMargin") + number(item, "bottomMargin");
    return content > item->height() + kSlack;
}

// The smallest and largest contentY a flickable takes.
void scrollRange(const QQuickItem *flick, qreal &lowest, qreal &highest)
{
    lowest = number(flick, "originY") - number(flick, "topMargin");
    highest = std::max(lowest, number(flick, "originY") + number(flick, "contentHeight")
                                   + number(flick, "bottomMargin") - flick->height());
}

QString typeName(const QQuickItem *item)
{
    static const QRegularExpression qmlSuffix(QStringLiteral("_QML.*$"));
    QString name = QString::fromLatin1(item->metaObject()->className());
    name.remove(qmlSuffix);
    if (name.startsWith(QLatin1String("QQuick")))
        name = name.mid(6);
    return name;
}

QString nameOf(const QQuickItem *item)
{
    return item->objectName().isEmpty() ? typeName(item) : item->objectName();
}

bool isQmlComponent(const QQuickItem *item)
{
    return QByteArray(item->metaObject()->className()).contains("_QML");
}

// A short name for an item that cuts or covers a text: its own, and the
// nearest name above it.
QString placeOf(const QQuickItem *item)
{
    for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (!up->objectName().isEmpty())
            return nameOf(item) + QStringLiteral(" of ") + up->objectName();
    }
    return nameOf(item);
}

// The outermost scrolling area between the item and stop, which moves the
// item against what lies outside it; null when there is none.
const QQuickItem *scrollerBetween(const QQuickItem *item, const QQuickItem *stop)
{
    const QQuickItem *outermost = nullptr;
    for (const QQuickItem *up = item->parentItem(); up && up != stop; up = up->parentItem()) {
        if (scrolls(up))
            outermost = up;
    }
    return outermost;
}

// The nearest item both are at or under; null for items of different trees.
const QQuickItem *commonAncestor(const QQuickItem *a, const QQuickItem *b)
{
    for (const QQuickItem *up = a; up; up = up->parentItem()) {
        if (within(b, up))
            return up;
    }
    return nullptr;
}

// The vertical scroll bars that belong to a scrolling area (a flickable or
// a scroll view): the one QML attaches to it, wherever that bar is parented
// (a page puts its own beside the area, as a child of the page), and a bar
// placed among the area's own children.
QList<const QQuickItem *> verticalBarsOf(const QQuickItem *area)
{
    QList<const QQuickItem *> bars;
    // Asked of every item above every text: the other items' many children
    // are not looked through.
    if (!area->inherits("QQuickFlickable") && !area->inherits("QQuickScrollView"))
        return bars;
    const auto take = [&bars](const QObject *object) {
        const auto *bar = qobject_cast<const QQuickItem *>(object);
        if (bar && bar->inherits("QQuickScrollBar") && bar->property("orientation").toInt() == Qt::Vertical
            && !bars.contains(bar))
            bars << bar;
    };
    // "ScrollBar.vertical:" lives in an object QML keeps as a child of the
    // area it is written on; its bar knows nothing of the area.
    const QObjectList children = area->children();
    for (const QObject *child : children) {
        if (child->inherits("QQuickScrollBarAttached"))
            take(child->property("vertical").value<QObject *>());
    }
    const QList<QQuickItem *> items = area->childItems();
    for (const QQuickItem *item : items)
        take(item);
    return bars;
}

qreal blankWidth(const QQuickItem *text)
{
    return QFontMetricsF(text->property("font").value<QFont>()).horizontalAdvance(QLatin1Char(' '));
}

// The width of the text's longest line in font.
qreal widestLine(const QFont &font, const QString &text)
{
    QString lines = text;
    lines.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString &line : lines.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

QString oneLine(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QChar(QChar::LineSeparator), QLatin1String("\\n"));
    return text;
}

} // namespace

CTextLayoutCheck::CTextLayoutCheck(QQuickWindow *window)
    : m_window(window)
{
}

void CTextLayoutCheck::setFrame(QQuickItem *frame, const QList<QQuickItem *> &above)
{
    m_frame = frame;
    m_above = above;
}

void CTextLayoutCheck::setFont(const QString &family)
{
    m_family = family;
}

QString CTextLayoutCheck::pathOf(const QQuickItem *item)
{
    // From the root of the loaded file it belongs to (a page, a menu) or from
    // the window; only named items and the project's own components, which
    // is what a reader finds in the sources.
    QStringList parts;
    for (const QQuickItem *up = item; up; up = up->parentItem()) {
        const QQuickItem *parent = up->parentItem();
        if (!parent)
            break;
        if (up == item || !up->objectName().isEmpty() || isQmlComponent(up))
            parts.prepend(nameOf(up));
        if (parent->inherits("QQuickLoader"))
            break;
    }
    return parts.join(QLatin1Char('/'));
}

QString CTextLayoutCheck::shownText(const QQuickItem *item)
{
    if (!isText(item))
        return QString();
    const char *property = item->inherits("QQuickTextInput") ? "displayText" : "text";
    const QString text = item->property(property).toString();
    return text.trimmed().isEmpty() ? QString() : text;
}

bool CTextLayoutCheck::isShown(const QQuickItem *item)
{
    if (!item->window())
        return false;
    for (; item; item = item->parentItem()) {
        if (!item->isVisible() || item->opacity() <= 0.0)
            return false;
    }
    return true;
}

QRectF CTextLayoutCheck::inkOf(const QQuickItem *text) const
{
    QRectF lines;
    if (text->inherits("QQuickTextInput")) {
        // Its bounding rectangle leaves out the padding: the cursor's places
        // at either end of the text, scrolled or not, shifted by the padding,
        // are where it is drawn.
        const int length = text->property("length").toInt();
        QRectF first;
        QRectF last;
        auto *input = const_cast<QQuickItem *>(text);
        QMetaObject::invokeMethod(input, "positionToRectangle", Q_RETURN_ARG(QRectF, first), Q_ARG(int, 0));
        QMetaObject::invokeMethod(input, "positionToRectangle", Q_RETURN_ARG(QRectF, last), Q_ARG(int, length));
        lines = QRectF(QPointF(std::min(first.left(), last.left()), first.top()),
                       QPointF(std::max(first.left(), last.left()), first.bottom()))
                    .translated(number(text, "leftPadding"), number(text, "topPadding"));
    } else if (text->inherits("QQuickTextEdit")) {
        // The same for an edit, whose bounding rectangle adds a cursor's
        // room and leaves out the padding too.
        const qreal room = text->width() - number(text, "leftPadding") - number(text, "rightPadding");
        const qreal width = number(text, "contentWidth");
        qreal x = 0;
        switch (text->property("effectiveHorizontalAlignment").toInt()) {
        case Qt::AlignRight:
            x = room - width;
            break;
        case Qt::AlignHCenter:
            x = (room - width) / 2;
            break;
        default:
            break;
        }
        QRectF first;
        QMetaObject::invokeMethod(const_cast<QQuickItem *>(text), "positionToRectangle", Q_RETURN_ARG(QRectF, first),
                                  Q_ARG(int, 0));
        lines = QRectF(number(text, "leftPadding") + x, first.top(), width, number(text, "contentHeight"));
    } else {
        // A text's bounding rectangle too is placed as if it had no padding.
        lines = text->boundingRect().translated(number(text, "leftPadding"), number(text, "topPadding"));
    }
    return text->mapRectToScene(lines);
}

bool CTextLayoutCheck::ownClip(const QQuickItem *text, QRectF &area)
{
    if (text->clip()) {
        area = sceneClip(text);
        return true;
    }
    // Text fields and areas draw their text inside their padding, clip or
    // not; a plain text input or edit draws it wherever it runs.
    if (text->inherits("QQuickTextField") || text->inherits("QQuickTextArea")) {
        area = text->mapRectToScene(QRectF(0, 0, text->width(), text->height())
                                        .adjusted(number(text, "leftPadding"), number(text, "topPadding"),
                                                  -number(text, "rightPadding"), -number(text, "bottomPadding")));
        return true;
    }
    return false;
}

QRectF CTextLayoutCheck::paintedOf(const QQuickItem *text) const
{
    const QRectF ink = inkOf(text);
    QRectF own;
    return ownClip(text, own) ? (ink & own) : ink;
}

bool CTextLayoutCheck::isAbove(const QQuickItem *item) const
{
    for (const QQuickItem *panel : m_above) {
        if (within(item, panel))
            return true;
    }
    return false;
}

bool CTextLayoutCheck::isDrawnBox(const QQuickItem *box) const
{
    if (!box || !isShown(box) || box->width() <= 0 || box->height() <= 0)
        return false;
    if (!box->inherits("QQuickRectangle"))
        return true;
    // A rectangle in the colour of the window behind it draws no box, and
    // neither does its default border, black like the window.
    const auto seen = [this](const QColor &colour) { return colour.alpha() > 0 && colour != m_window->color(); };
    const QObject *border = box->property("border").value<QObject *>();
    const bool edged = border && border->property("width").toReal() > 0
        && seen(border->property("color").value<QColor>());
    return edged || seen(box->property("color").value<QColor>());
}

void CTextLayoutCheck::checkFont(const QQuickItem *text, const QRectF &ink, QList<SFault> &faults) const
{
    if (m_family.isEmpty())
        return;
    // The family it is drawn in, not the one it asks for: a family missing
    // from the machine is replaced by whatever fontconfig prefers.
    const QFont font = text->property("font").value<QFont>();
    const QFontInfo drawn(font);
    const bool inPixels = font.pixelSize() > 0;
    if (drawn.family() == m_family && inPixels)
        return;
    QFont window = font;
    window.setFamily(m_family);
    window.setPixelSize(drawn.pixelSize());
    const QString shown = shownText(text);
    const qreal difference = std::abs(widestLine(font, shown) - widestLine(window, shown));
    const QString size = inPixels ? QStringLiteral("%1 px").arg(font.pixelSize())
                                  : QStringLiteral("%1 pt").arg(font.pointSizeF());
    faults << SFault{QStringLiteral("not in the window's font: %1 %2").arg(drawn.family(), size), pathOf(text), shown,
                     pixels(difference), ink};
}

void CTextLayoutCheck::checkBox(const QQuickItem *text, const QRectF &ink, QList<SFault> &faults) const
{
    // A control's label must stay inside the box the control draws, and a
    // combo box's also clear of its arrow; a field's text inside the field.
    QRectF box;
    const QQuickItem *control = text->parentItem();
    if (control && itemProperty(control, "contentItem") == text && isDrawnBox(itemProperty(control, "background"))) {
        box = sceneRect(control);
        const QQuickItem *arrow = itemProperty(control, "indicator");
        if (control->inherits("QQuickComboBox") && arrow && isShown(arrow))
            box.setRight(std::min(box.right(), sceneRect(arrow).left()));
    } else if (!text->inherits("QQuickText") && isDrawnBox(itemProperty(text, "background"))) {
        box = sceneRect(itemProperty(text, "background"));
    } else {
        return;
    }
    const qreal overflow = std::max({box.left() - ink.left(), ink.right() - box.right(), box.top() - ink.top(),
                                     ink.bottom() - box.bottom()});
    if (overflow > kSlack)
        faults << SFault{QStringLiteral("beyond its box"), pathOf(text), shownText(text), pixels(overflow), ink};
}

void CTextLayoutCheck::checkClips(const QQuickItem *text, const QRectF &ink, const QRectF &painted,
                                  bool ownEdge, QList<SFault> &faults) const
{
    const QQuickItem *worst = nullptr;
    qreal worstOverflow = kSlack;
    QRectF own;
    if (ownEdge && ownClip(text, own)) {
        const qreal overflow = std::max({own.left() - ink.left(), ink.right() - own.right(), own.top() - ink.top(),
                                         ink.bottom() - own.bottom()});
        if (overflow > worstOverflow) {
            worst = text;
            worstOverflow = overflow;
        }
    }
    const QQuickItem *innerScroller = nullptr;
    for (const QQuickItem *up = text->parentItem(); up; up = up->parentItem()) {
        if (up->clip()) {
            const QRectF view = sceneClip(up);
            const qreal across = std::max(view.left() - painted.left(), painted.right() - view.right());
            qreal down = 0;
            if (scrolls(up)) {
                // Cut only when no scroll position shows the text whole.
                const QQuickItem *content = itemProperty(up, "contentItem");
                const QRectF inContent = content ? content->mapRectFromScene(painted) : painted;
                qreal lowest = 0;
                qreal highest = 0;
                scrollRange(up, lowest, highest);
                down = std::max({lowest - inContent.top(), inContent.bottom() - (highest + up->height()),
                                 inContent.height() - up->height()});
            } else if (!innerScroller) {
                down = std::max(view.top() - painted.top(), painted.bottom() - view.bottom());
            }
            const qreal overflow = std::max(across, down);
            if (overflow > worstOverflow) {
                worst = up;
                worstOverflow = overflow;
            }
        }
        if (scrolls(up) && !innerScroller)
            innerScroller = up;
    }
    if (worst) {
        const QString kind = worst == text ? QStringLiteral("cut by its own edge")
                                           : QStringLiteral("cut by ") + placeOf(worst);
        faults << SFault{kind, pathOf(text), shownText(text), pixels(worstOverflow), ink};
    }
}

void CTextLayoutCheck::checkScrollBars(const QQuickItem *text, const QRectF &painted, QList<SFault> &faults) const
{
    // A bar is over the texts of the area it scrolls, not over whatever lies
    // at its place: an inner area's bar (a list's in a page) never meets the
    // page's other rows, which scroll along with it.
    for (const QQuickItem *area = text->parentItem(); area; area = area->parentItem()) {
        const QList<const QQuickItem *> bars = verticalBarsOf(area);
        if (bars.isEmpty())
            continue;
        // A text that runs out of the area's side passes under the bar on its
        // way: the cut is the one fault, already reported.
        bool cut = false;
        for (const QQuickItem *up = text->parentItem(); up && !cut; up = up->parentItem()) {
            if (up->clip()) {
                const QRectF view = sceneClip(up);
                cut = std::max(view.left() - painted.left(), painted.right() - view.right()) > kSlack;
            }
            if (up == area)
                break;
        }
        if (cut)
            continue;
        for (const QQuickItem *bar : bars) {
            const QQuickItem *handle = itemProperty(bar, "contentItem");
            if (!isShown(bar) || !handle || !isShown(handle))
                continue;
            // The handle travels the bar's whole length while the area's
            // texts scroll past it, so a text meets it wherever its columns
            // cross the handle's along the bar.
            const QRectF columns = handle->mapRectToItem(bar, QRectF(0, 0, handle->width(), handle->height()));
            const QRectF track = bar->mapRectToScene(QRectF(columns.left(), 0, columns.width(), bar->height()));
            const QQuickItem *common = commonAncestor(text, bar);
            const QRectF met = reach(text, painted, common) & reach(bar, track, common);
            if (met.width() > kSlack && met.height() > kSlack) {
                faults << SFault{QStringLiteral("under the scroll bar"), pathOf(text), shownText(text),
                                 pixels(met.width()), painted};
                return;
            }
        }
    }
}

void CTextLayoutCheck::checkAlone(const QQuickItem *text, QList<SFault> &faults) const
{
    const QString shown = shownText(text);
    const QString path = pathOf(text);
    const QRectF ink = inkOf(text);
    const QRectF painted = paintedOf(text);

    checkFont(text, ink, faults);

    if (text->inherits("QQuickText") && text->property("truncated").toBool()) {
        const qreal overflow = std::max(text->implicitWidth() - text->width(), text->implicitHeight() - text->height());
        faults << SFault{QStringLiteral("elided"), path, shown, pixels(overflow), ink};
    }

    // A password's mask is read too: its length is all it tells, and a
    // mask cut at the field's edge tells a wrong one.
    const bool wraps = text->inherits("QQuickTextEdit") && text->property("wrapMode").toInt() != 0;
    bool wider = false;
    if (!text->inherits("QQuickText") && !wraps) {
        const qreal room = text->width() - number(text, "leftPadding") - number(text, "rightPadding");
        const qreal overflow = number(text, "contentWidth") - room;
        if (overflow > kSlack) {
            faults << SFault{QStringLiteral("wider than its field"), path, shown, pixels(overflow), ink};
            wider = true;
        }
    }
    if (!wider)
        checkBox(text, painted, faults);

    // A field already too narrow for its text cuts it at its own edge.
    checkClips(text, ink, painted, !wider, faults);

    // What of the text can be on the screen: the part its clipping items
    // keep, anywhere a scroll can take it.
    const QRectF seen = reach(text, painted, nullptr);
    if (seen.isEmpty())
        return;

    const QRectF window(0, 0, m_window->width(), m_window->height());
    const qreal outside = std::max({window.left() - seen.left(), seen.right() - window.right(),
                                    window.top() - seen.top(), seen.bottom() - window.bottom()});
    if (outside > kSlack)
        faults << SFault{QStringLiteral("outside the window"), path, shown, pixels(outside), ink};

    if (m_frame && !within(text, m_frame) && !isAbove(text)) {
        const QRectF covered = seen & sceneRect(m_frame);
        if (covered.width() > kSlack && covered.height() > kSlack)
            faults << SFault{QStringLiteral("under the page frame"), path, shown,
                             pixels(std::min(covered.width(), covered.height())), ink};
    }

    checkScrollBars(text, painted, faults);
}

QList<CTextLayoutCheck::SFault> CTextLayoutCheck::checkText(QQuickItem *text) const
{
    QList<SFault> faults;
    if (text && isText(text) && isShown(text) && !shownText(text).isEmpty())
        checkAlone(text, faults);
    for (SFault &fault : faults)
        fault.text = oneLine(fault.text);
    return faults;
}

QRectF CTextLayoutCheck::reach(const QQuickItem *item, const QRectF &painted, const QQuickItem *stop) const
{
    QRectF area = painted;
    const QQuickItem *below = item;
    for (const QQuickItem *up = item->parentItem(); up; below = up, up = up->parentItem()) {
        // Only a flickable's content moves: a bar among its own children stays
        // put while the rows scroll past it, stop or not.
        if (scrolls(up) && below == itemProperty(up, "contentItem")) {
            qreal lowest = 0;
            qreal highest = 0;
            scrollRange(up, lowest, highest);
            const qreal now = number(up, "contentY");
            area.setTop(area.top() - (highest - now));
            area.setBottom(area.bottom() + (now - lowest));
        }
        if (up == stop)
            break;
        if (up->clip()) {
            area &= sceneClip(up);
            if (area.isEmpty())
                return QRectF();
        }
    }
    return area;
}

QList<CTextLayoutCheck::SFault> CTextLayoutCheck::checkTexts(QQuickItem *root) const
{
    struct SShown
    {
        QQuickItem *item;
        QRectF painted;
        // Where it can be painted at any scroll position, clipping aside: a
        // quick test before the exact one.
        QRectF widest;
        QList<const QQuickItem *> ancestors;
    };
    QList<SShown> texts;
    QList<SFault> faults;
    std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        if (!item->isVisible() || item->opacity() <= 0.0)
            return;
        if (isText(item) && isShown(item) && !shownText(item).isEmpty()) {
            SShown shown{item, paintedOf(item), QRectF(), {}};
            shown.widest = shown.painted;
            for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
                shown.ancestors.prepend(up);
                if (scrolls(up)) {
                    qreal lowest = 0;
                    qreal highest = 0;
                    scrollRange(up, lowest, highest);
                    const qreal now = number(up, "contentY");
                    shown.widest.setTop(shown.widest.top() - (highest - now));
                    shown.widest.setBottom(shown.widest.bottom() + (now - lowest));
                }
            }
            texts << shown;
            checkAlone(item, faults);
        }
        const QList<QQuickItem *> children = item->childItems();
        for (QQuickItem *child : children)
            visit(child);
    };
    if (root)
        visit(root);

    QHash<QPair<const QQuickItem *, const QQuickItem *>, SFault> scrolledUnder;
    QList<QPair<const QQuickItem *, const QQuickItem *>> order;
    for (int i = 0; i < texts.size(); ++i) {
        for (int j = i + 1; j < texts.size(); ++j) {
            const SShown &a = texts.at(i);
            const SShown &b = texts.at(j);
            if (within(a.item, b.item) || within(b.item, a.item))
                continue;
            // Wider by a blank either side, for texts that only run into each other.
            const qreal margin = std::max(blankWidth(a.item), blankWidth(b.item));
            if (!a.widest.adjusted(-margin, 0, margin, 0).intersects(b.widest))
                continue;
            const QQuickItem *common = nullptr;
            for (int k = 0; k < a.ancestors.size() && k < b.ancestors.size(); ++k) {
                if (a.ancestors.at(k) != b.ancestors.at(k))
                    break;
                common = a.ancestors.at(k);
            }
            const QRectF met = reach(a.item, a.painted, common) & reach(b.item, b.painted, common);
            const QQuickItem *aScroller = scrollerBetween(a.item, common);
            const QQuickItem *bScroller = scrollerBetween(b.item, common);
            const QString other = QStringLiteral("\"%1\" (%2)").arg(oneLine(shownText(b.item)), pathOf(b.item));
            if (met.width() > kSlack && met.height() > kSlack) {
                const qreal overlap = std::min(met.width(), met.height());
                if (!aScroller == !bScroller) {
                    faults << SFault{QStringLiteral("overlaps ") + other, pathOf(a.item), shownText(a.item),
                                     pixels(overlap), a.painted};
                } else {
                    // Whatever scrolls in an area meets a text that stays put
                    // at one place: one fault for that text, not one for each
                    // row of the area.
                    const SShown &still = aScroller ? b : a;
                    const QQuickItem *area = aScroller ? aScroller : bScroller;
                    const auto key = qMakePair<const QQuickItem *, const QQuickItem *>(still.item, area);
                    if (!scrolledUnder.contains(key)) {
                        order << key;
                        scrolledUnder.insert(key, SFault{QStringLiteral("overlaps what scrolls in ") + placeOf(area),
                                                         pathOf(still.item), shownText(still.item), 0, still.painted});
                    }
                    SFault &fault = scrolledUnder[key];
                    fault.overflow = std::max(fault.overflow, pixels(overlap));
                }
                continue;
            }
            // Side by side with less than a blank between them, two texts
            // read as one ("ед.)31"). Only where they cannot scroll apart.
            if (aScroller || bScroller)
                continue;
            const qreal sharedRows = std::min(a.painted.bottom(), b.painted.bottom())
                - std::max(a.painted.top(), b.painted.top());
            const qreal gap = std::max(a.painted.left(), b.painted.left()) - std::min(a.painted.right(), b.painted.right());
            const qreal blank = std::min(blankWidth(a.item), blankWidth(b.item));
            if (sharedRows > kSlack && gap < blank - kSlack)
                faults << SFault{QStringLiteral("runs into ") + other, pathOf(a.item), shownText(a.item),
                                 pixels(blank - gap), a.painted};
        }
    }
    for (const auto &key : qAsConst(order))
        faults << scrolledUnder.value(key);
    for (SFault &fault : faults)
        fault.text = oneLine(fault.text);
    return faults;
}

QList<CTextLayoutCheck::SFault> CTextLayoutCheck::checkControlsOffFrame() const
{
    QList<SFault> faults;
    if (!m_frame)
        return faults;
    const QRectF frame = sceneRect(m_frame);
    std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        if (item == m_frame || isAbove(item) || !item->isVisible() || item->opacity() <= 0.0)
            return;
        const bool control = item->inherits("QQuickAbstractButton") || item->activeFocusOnTab();
        if (control && isShown(item)) {
            const QRectF covered = sceneRect(item) & frame;
            if (covered.width() > kSlack && covered.height() > kSlack) {
                QString label = item->property("text").toString();
                faults << SFault{QStringLiteral("on the page frame"), pathOf(item), oneLine(label),
                                 pixels(std::min(covered.width(), covered.height())), sceneRect(item)};
            }
            return;
        }
        const QList<QQuickItem *> children = item->childItems();
        for (QQuickItem *child : children)
            visit(child);
    };
    visit(m_window->contentItem());
    return faults;
}
