#pragma once

#include <QByteArray>
#include <QRgb>
#include <QString>

// One string of bytes kept in a file of the preferences folder, read and
// written whole, with fixed-position fields read and changed in memory.
// Positions are 1-based byte positions. Stored form: "00" followed by the data.
namespace platform {
struct FolderState;
}

class ApplPreferences {
public:
    ApplPreferences(const QString& fileName, const QByteArray& creator);
    virtual ~ApplPreferences() = default;

    // Writes the file when the data differs from what Restore read or the
    // last successful Save wrote (or the save mode is above 0). True when
    // nothing needed writing or the file now holds the data; on false the old
    // file is untouched.
    bool Save();
    void Restore();

    void SetData(const QByteArray& text) { ItsData = text; }
    QByteArray GetData() const { return ItsData; }
    static QString VersionInfo() { return QStringLiteral("2011-12-04,1"); }

    QByteArray GetPartData(int pos, int len) const;
    // Overwrites in place; a part reaching past the end is not written at all.
    void SetPartData(const QByteArray& text, int pos);
    // Appends the defaults' bytes beyond the data's length; true when it did.
    bool DefaultData(const QByteArray& defaults);
    void SetPartInteger(int value, int pos, int width);
    int GetPartInteger(int pos, int width) const;
    void SetPartBoolean(bool flag, int pos);
    bool GetPartBoolean(int pos) const;
    QByteArray GetTailData(int pos) const;
    void SetTailData(const QByteArray& text, int pos);
    // Colours are 0xRRGGBB; any alpha bits given are ignored.
    QRgb GetPartColor(int pos) const;
    void SetPartColor(QRgb colour, int pos);
    void SetSaveMode(int mode) { SaveMode = mode; }

    // The type code every store file carries.
    static QByteArray FileType() { return QByteArrayLiteral("PREF"); }

    // Tells the player, once for each kind of trouble, when the preferences
    // folder cannot be made, read or written (writeError: what a failed write
    // ran into); true when it can be used.
    static bool CheckFolder(int writeError = 0);

protected:
    virtual void MacRestore();
    virtual bool MacSave();
    // The path of the store's file in the preferences folder (with the "_n"
    // fallback past files of other programs); empty when none is found.
    virtual QString MacFileMake(bool create);
    virtual QString WinFileMake(bool create) { return {}; }
    virtual void WinSave() { }
    virtual void WinRestore() { }

private:
    bool SaveFile();
    bool KeepDamagedCopy(const QString& path);
    static void TellUnreadable(const QString& path);
    static void TellNotAFile(const QString& path);
    static void TellNoDamagedCopy(const QString& path);
    // Shows the text (with the path for %1) once per path and run.
    static void TellOnce(const QString& path, const QString& text);
    // Tells the folder's trouble, if any, once per kind; true when there is none.
    static bool TellFolder(const platform::FolderState& state);
    // Shows the text once per key and run.
    static void TellOnceAs(const QString& key, const QString& text);

    QString FileName;
    QByteArray FileCreator;
    QByteArray ItsData;
    QByteArray SavedData; // what the file holds as far as this store knows
    int SaveMode = 0;
    // Path of a file Restore found but could not understand; it is kept
    // aside before the first save replaces it.
    QString DamagedFile;
    // Path of a file Restore found but was not allowed to read: nothing is
    // saved over it.
    QString UnreadableFile;
    // Restore could not look into the folder: a file found there later was
    // never read, and nothing is saved over it.
    bool IsFolderUnread = false;
};
