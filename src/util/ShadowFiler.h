#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file's content safely: the new content goes into a hidden shadow
// file created exclusively beside the target, is synced, and then takes the
// target's place in one atomic step. On any failure the target is untouched
// and the shadow removed.
class ShadowFiler {
public:
    enum Status {
        TargetIsFolder = 0,
        Ready = 1,
        NoShadowFolder = -2, // the target's folder refuses a new file
        NoShadowName = -3,
        CleanedUp = 2,
        Aborted = 3,
    };

    explicit ShadowFiler(const QString& target);
    ~ShadowFiler(); // aborts when neither CleanUp nor Abort ran
    ShadowFiler(const ShadowFiler&) = delete;
    ShadowFiler& operator=(const ShadowFiler&) = delete;

    static QString VersionInfo() { return QStringLiteral("2011-11-25,1"); }
    // The shadow's path while one is in use; empty otherwise (nothing is
    // ever written into the target in place).
    QString RefShadowFile() const;
    bool RefShadowAvail() const { return IsShadowAvail; }
    // Writes the whole content to the shadow and syncs it.
    bool WriteShadow(const QByteArray& bytes);
    // Puts a fully written shadow in the target's place; true on success.
    bool CleanUp();
    void Abort();
    int RefStatus() const { return ItsStatus; }

    // The start of a shadow name: the target's name cut to 25 UTF-8 bytes on
    // a whole character.
    static QByteArray ShadowBase(const QString& targetName);
    static constexpr int MaxShadowNumber = 900000;

protected:
    bool TbExchangeFiles(const QString& first, const QString& second);

private:
    void Discard();

    QString ItsBaseFile;
    QString ItsShadowFile;
    bool IsShadowAvail = false;
    int ItsStatus = TargetIsFolder;
    int ShadowFd = -1;
    bool ShadowComplete = false;
};
