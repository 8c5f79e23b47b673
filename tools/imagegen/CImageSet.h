#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// The window's pictures: flat icons on a transparent ground, the page
// background and the product logo, each drawn at the size the window lays
// it out at.
class CImageSet
{
public:
    struct SPicture
    {
        QString path;   // relative to the images folder
        QSize size;
    };

    // fontFiles: the TrueType faces of the family the logo's lettering is
    // drawn with, the first naming the family. The lettering is bold; without
    // the bold face among them the machine's own (or a thickened regular)
    // would stand in.
    explicit CImageSet(const QStringList &fontFiles);

    // The font files given that Qt could not read.
    QStringList unreadableFonts() const { return unreadable; }

    static QList<SPicture> pictures();
    // An empty image for a path that is not in the set.
    QImage draw(const QString &path) const;

private:
    QString fontFamily;
    QStringList unreadable;
};
