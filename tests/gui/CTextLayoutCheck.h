#pragma once

#include <QList>
#include <QRectF>
#include <QString>

class QQuickItem;
class QQuickWindow;

// Reads a Qt Quick window as a user does and lists every text that cannot be
// read whole: elided, wider than its field, running out of the box drawn
// around it, cut by a clipping item or by the window, drawn over another
// text, under a scroll bar, or under the page frame; and, once told the
// window's font, every text drawn in another. It measures where each
// text is painted (its laid-out lines), not the item that holds it: a label
// may be narrower than its words and still be a fault only where those words
// meet something.
//
// A text in a scrolling area is cut vertically only when no scroll position
// shows it whole; horizontally it is cut whenever it leaves the area. Two
// texts that scroll apart are drawn over each other when some scroll
// position brings them together, so content that scrolls under a page
// header counts. A scroll bar is over the texts of the area it scrolls,
// wherever the bar itself is parented.
//
//     CTextLayoutCheck check(window);
//     check.setFrame(bodyPlace, {settingsPanel});
//     check.setFont(localFont.name);
//     for (const CTextLayoutCheck::SFault &fault : check.checkTexts(window->contentItem()))
//         qInfo() << fault.kind << fault.item << fault.text << fault.overflow;
class CTextLayoutCheck
{
public:
    struct SFault
    {
        // What is wrong: "elided", "wider than its field", "beyond its box",
        // "cut by <item>", "outside the window", "under the page frame",
        // "under the scroll bar", "overlaps <text> <item>", "overlaps what
        // scrolls in <item>", "runs into <text> <item>" (less than a blank
        // between them), "on the page frame".
        QString kind;
        // Where: objectNames, or type names, from the window down.
        QString item;
        QString text;
        // How far the text reaches beyond what it may use, in whole pixels;
        // for a text in another font, how much wider or narrower it is drawn
        // than in the window's (at least 1).
        int overflow = 0;
        // Where the text is painted, in window coordinates.
        QRectF ink;
    };

    explicit CTextLayoutCheck(QQuickWindow *window);

    // The page frame. Texts and the window's own buttons and links outside it
    // must not reach into it; the items of above (a panel that opens over
    // everything) are exempt.
    void setFrame(QQuickItem *frame, const QList<QQuickItem *> &above = {});
    // The window's font family. A text drawn in another family, or sized in
    // points (which the platform turns into pixels at its own resolution)
    // rather than in pixels, is a fault: it measures differently from one
    // machine to the next. Bold texts are drawn in the same family.
    void setFont(const QString &family);

    // Every shown text at or under root, and each pair of them.
    QList<SFault> checkTexts(QQuickItem *root) const;
    // One text on its own, without the pairs: for a text whose content is
    // swapped in place, as a combo box shows its options in turn.
    QList<SFault> checkText(QQuickItem *text) const;
    // The window's own buttons and links that lie on the page frame.
    QList<SFault> checkControlsOffFrame() const;

    // The item's place for a reader of the report.
    static QString pathOf(const QQuickItem *item);
    // The text as painted (a password field's mask, not its content); empty
    // for an item that shows no text.
    static QString shownText(const QQuickItem *item);
    // Painted: the item and all its ancestors visible and not transparent.
    static bool isShown(const QQuickItem *item);

private:
    // Where the text's lines are laid out, in window coordinates, also the
    // parts a field has scrolled away; and the part of that its item draws.
    QRectF inkOf(const QQuickItem *text) const;
    QRectF paintedOf(const QQuickItem *text) const;
    // The area a text item keeps its own text in, when it keeps it in one.
    static bool ownClip(const QQuickItem *text, QRectF &area);
    void checkAlone(const QQuickItem *text, QList<SFault> &faults) const;
    void checkFont(const QQuickItem *text, const QRectF &ink, QList<SFault> &faults) const;
    void checkBox(const QQuickItem *text, const QRectF &ink, QList<SFault> &faults) const;
    void checkClips(const QQuickItem *text, const QRectF &ink, const QRectF &painted, bool ownEdge,
                    QList<SFault> &faults) const;
    void checkScrollBars(const QQuickItem *text, const QRectF &painted, QList<SFault> &faults) const;
    // Where an item's painted part can be while the scrolling areas between
    // it and stop move, cut by the clipping items below stop on that way.
    QRectF reach(const QQuickItem *item, const QRectF &painted, const QQuickItem *stop) const;
    bool isAbove(const QQuickItem *item) const;
    bool isDrawnBox(const QQuickItem *box) const;

    QQuickWindow *m_window;
    QQuickItem *m_frame = nullptr;
    QList<QQuickItem *> m_above;
    QString m_family;
};
