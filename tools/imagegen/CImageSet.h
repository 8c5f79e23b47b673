#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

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

    // fontFile: the TrueType font the logo's lettering is drawn with.
    explicit CImageSet(const QString &fontFile);

    static QList<SPicture> pictures();
    // An empty image for a path that is not in the set.
    QImage draw(const QString &path) const;

private:
    QString fontFamily;
};
