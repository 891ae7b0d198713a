// Build-time generator of every picture, sound and cursor the program loads.
//   corvinel_resgen --resources DIR          pictures (.png) and sounds (.wav)
//   corvinel_resgen --cursors DIR            cursor PNGs and cursors.qrc
//   corvinel_resgen --contact-sheet DIR OUT.png [ZOOM]
//   corvinel_resgen --icons DIR              the desktop's icon, DIR/NxN/apps/corvinel.png
#include "resources/ArtTools.h"
#include "resources/CardArtist.h"
#include "resources/ContactSheet.h"
#include "resources/CursorArtist.h"
#include "resources/DisplayArtist.h"
#include "resources/SoundSynth.h"
#include "resources/StripArtist.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {
// The name is the file's base name. The transparent flag tells the contact sheet to show the
// picture's pure white as see-through. The picture is drawn only when draw is called.
struct Picture {
    QString name;
    bool transparent;
    std::function<QImage()> draw;
};

// The list is built fresh on each call, and no lambda runs here. Both WriteResources and
// WriteContactSheet read it, so they share the same names and flags.
QList<Picture> Pictures()
{
    using S = StripArtist;
    using D = DisplayArtist;
    using C = CardArtist;
    QList<Picture> list = {
        { "IconPict", false, [] { return D::AppIcon(); } },
        { "MakerLogoPict", false, [] { return D::MakerLogo(); } },
        { "TargetSystemPict", false, [] { return D::TargetSystem(); } },
        { "CardsPict0", false, [] { return C::CardSheet(0); } },
        { "CardsPict1", false, [] { return C::CardSheet(1); } },
        { "CardsPict2", false, [] { return C::CardSheet(2); } },
        { "ClearDsPict", false, [] { return D::ClearShape(); } },
        { "ClearGlPict", true, [] { return D::Cleared(true); } },
        { "ClearSvPict", true, [] { return D::Cleared(false); } },
        { "FcMasterPict", true, [] { return D::FcMaster(); } },
        { "Banner0Pict", false, [] { return D::Banner(0); } },
        { "Banner1Pict", false, [] { return D::Banner(1); } },
        { "Banner2Pict", true, [] { return D::Banner(2); } },
        { "PanelPict", false, [] { return S::Panel(); } },
        { "GameButtonPictB", false, [] { return S::Buttons(S::Group::Game, S::Face::Base, 0); } },
        { "CtrlButtonPictB", false, [] { return S::Buttons(S::Group::Ctrl, S::Face::Base, 0); } },
        { "MsgDigitPict", false, [] { return S::Digits(); } },
        { "MsgGameTypePict", false, [] { return S::GameTypeNames(); } },
        { "MsgWelcomePict", false, [] { return S::Message(QString::fromUtf8("ようこそ Corvinelへ"), 98); } },
        { "MsgNewYearPict", false,
            [] { return S::Message(QString::fromUtf8("あけましておめでとうございます"), 168); } },
        { "MsgMarkPict", false, [] { return S::Message(QStringLiteral("#"), 8); } },
        { "MsgRecordPict", false,
            [] { return S::Message(QString::fromUtf8("最少手数"), 56, Qt::AlignLeft); } },
        { "MsgNaPict", false, [] { return S::Message(QString::fromUtf8("未完"), 24, Qt::AlignRight); } },
        { "MsgMovePict", false, [] { return S::Message(QString::fromUtf8("手数"), 48, Qt::AlignLeft); } },
        { "MsgClearedPict", false,
            [] { return S::Message(QString::fromUtf8("クリア手数"), 64, Qt::AlignLeft); } },
        { "BlankCardPict", true, [] { return C::BlankCard(); } },
        { "BlankMarkPict0", true, [] { return C::BlankMarks(0); } },
        { "BlankMarkPict1", true, [] { return C::BlankMarks(1); } },
        { "BlankMarkPict2", true, [] { return C::BlankMarks(2); } },
        { "GameMapBackPict", false, [] { return D::MapBack(); } },
        { "GameMapZoomPict", false, [] { return D::MapZoom(); } },
        { "MenuIcon10Pict", false, [] { return C::MenuIcon(0); } },
        { "MenuIcon11Pict", false, [] { return C::MenuIcon(1); } },
        { "MenuIcon12Pict", false, [] { return C::MenuIcon(2); } },
        { "MenuIcon13Pict", false, [] { return D::SpeedIcon(2); } },
        { "MenuIcon14Pict", false, [] { return D::SpeedIcon(1); } },
        { "MenuIcon15Pict", false, [] { return D::SpeedIcon(0); } },
    };
    // Each k adds five entries, 20 in all. The names carry k, while the artist gets the zero-based
    // index: "GameButtonPictN3" draws index 2.
    for (int k = 1; k <= 4; ++k) {
        const int index = k - 1;
        const QString n = QString::number(k);
        list.append({ "GameButtonPictN" + n, true,
            [=] { return S::Buttons(S::Group::Game, S::Face::Normal, index); } });
        list.append({ "GameButtonPictR" + n, true,
            [=] { return S::Buttons(S::Group::Game, S::Face::Pushed, index); } });
        list.append({ "CtrlButtonPictN" + n, true,
            [=] { return S::Buttons(S::Group::Ctrl, S::Face::Normal, index); } });
        list.append({ "CtrlButtonPictR" + n, true,
            [=] { return S::Buttons(S::Group::Ctrl, S::Face::Pushed, index); } });
        list.append({ "ButtonPictM" + n, false, [=] { return S::Mask(index); } });
    }
    // The names run from MenuIcon01Pict to MenuIcon07Pict, and each draws ColourIcon(k) with the
    // same k.
    for (int k = 1; k <= 7; ++k)
        list.append({ QStringLiteral("MenuIcon0%1Pict").arg(k), false, [=] { return D::ColourIcon(k); } });
    return list;
}

// Returns at the first pixel whose alpha is below 255. An image with no alpha channel is opaque
// without checking any pixel.
bool HasTransparency(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 255)
                return true;
        }
    }
    return false;
}

bool SavePng(const QImage& image, const QString& path)
{
    // A fully opaque image is saved as RGB32, so its PNG carries no alpha. Any pixel below full
    // alpha keeps ARGB32.
    const QImage out = HasTransparency(image) ? image.convertToFormat(QImage::Format_ARGB32)
                                              : image.convertToFormat(QImage::Format_RGB32);
    return out.save(path, "PNG");
}

int Fail(const QString& message)
{
    std::fprintf(stderr, "corvinel_resgen: %s\n", qPrintable(message));
    // The 1 becomes the program's exit status through main.
    return 1;
}

int WriteResources(const QString& folder)
{
    // mkpath also creates missing parent folders, and it succeeds if the folder already exists.
    if (!QDir().mkpath(folder))
        return Fail("cannot create " + folder);
    QList<std::pair<QString, QImage>> images;
    // Every picture is drawn in memory first, so a glyph failure is found before any file is
    // written.
    for (const Picture& picture : Pictures())
        images.append({ picture.name, picture.draw() });
    // A missing glyph fails the build before anything is written.
    if (ArtTools::Failed())
        return Fail(ArtTools::FailureText());
    for (const auto& [name, image] : images) {
        // Writing stops at the first failure; files already written stay in the folder.
        if (!SavePng(image, QDir(folder).filePath(name + ".png")))
            return Fail("cannot write " + name + ".png");
    }
    for (const QString& name : SoundSynth::Names()) {
        QFile file(QDir(folder).filePath(name + ".wav"));
        if (!file.open(QIODevice::WriteOnly) || file.write(SoundSynth::Wav(SoundSynth::Samples(name))) < 0)
            return Fail("cannot write " + name + ".wav");
    }
    return 0;
}

int WriteCursors(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return Fail("cannot create " + folder);
    // The qrc is built as text. Each file name is relative to the folder, where cursors.qrc itself
    // is written.
    QString qrc = "<RCC>\n  <qresource prefix=\"/cursors\">\n";
    for (int number = CursorArtist::FirstNumber; number <= CursorArtist::LastNumber; ++number) {
        const QString file = QString::number(number) + ".png";
        // Cursors are saved as drawn, without SavePng's choice of format, and they number from 168
        // to 173.
        if (!CursorArtist::Cursor(number).save(QDir(folder).filePath(file), "PNG"))
            return Fail("cannot write " + file);
        qrc += "    <file>" + file + "</file>\n";
    }
    qrc += "  </qresource>\n</RCC>\n";
    QFile out(QDir(folder).filePath("cursors.qrc"));
    if (!out.open(QIODevice::WriteOnly) || out.write(qrc.toUtf8()) < 0)
        return Fail("cannot write cursors.qrc");
    return 0;
}

// The sizes of the desktop's icon theme that the program's icon is drawn at.
constexpr int DesktopIconSizes[] = { 32, 48, 64, 128, 256 };

int WriteDesktopIcons(const QString& folder)
{
    for (int size : DesktopIconSizes) {
        // Each size gets its own folder, for example DIR/48x48/apps/corvinel.png for 48.
        const QString apps = QDir(folder).filePath(QStringLiteral("%1x%1/apps").arg(size));
        if (!QDir().mkpath(apps))
            return Fail("cannot create " + apps);
        if (!SavePng(DisplayArtist::AppIcon(size), QDir(apps).filePath("corvinel.png")))
            return Fail("cannot write the " + QString::number(size) + " pixel icon");
    }
    return 0;
}

int WriteContactSheet(const QString& folder, const QString& output, int zoom)
{
    QStringList names, transparent;
    for (const Picture& picture : Pictures()) {
        names.append(picture.name);
        if (picture.transparent)
            transparent.append(picture.name);
    }
    // The sheet reads PNGs already in the folder, as written by --resources. A name with no file
    // shows as the magenta placeholder.
    if (!ContactSheet::Compose(folder, names, transparent, zoom).save(output, "PNG"))
        return Fail("cannot write " + output);
    return 0;
}
}

int main(int argc, char** argv)
{
    // An overwrite flag of 0 keeps any platform the environment already sets. The offscreen
    // platform lets the generator run with no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A QGuiApplication must exist before fonts can be used and text can be painted.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == "--resources")
        return WriteResources(args[2]);
    if (args.size() >= 3 && args[1] == "--cursors")
        return WriteCursors(args[2]);
    if (args.size() >= 3 && args[1] == "--icons")
        return WriteDesktopIcons(args[2]);
    if (args.size() >= 4 && args[1] == "--contact-sheet")
        return WriteContactSheet(args[2], args[3], args.size() >= 5 ? std::max(1, args[4].toInt()) : 1);
    // Any other command line, including a known option with too few arguments, prints this usage
    // and exits with 1.
    return Fail("usage: --resources DIR | --cursors DIR | --icons DIR | --contact-sheet DIR OUT.png [ZOOM]");
}
