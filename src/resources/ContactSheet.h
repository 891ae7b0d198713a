#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// One PNG with every picture of the resource folder laid out and labelled,
// for a person to look at; pictures are shown on a checker of two greys with
// their pure white shown as transparent where the program draws it so.
class ContactSheet {
public:
    static QImage Compose(
        const QString& folder, const QStringList& names, const QStringList& transparent, int zoom);
};
