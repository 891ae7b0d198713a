#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file's content safely: the new content goes into a hidden shadow
// file created exclusively beside the target, is synced, and then takes the
// target's place in one atomic step. On any failure the target is untouched
// and the shadow removed. A shadow is held under an advisory lock from its
// creation to the end, so that the leftovers of killed saves can be told
// from the shadows of saves still running in another instance.
// A target that is a symbolic link keeps its link: the file it leads to is
// the one replaced, through a shadow beside that file. Links are followed
// only as the kernel's protected-links rule would follow them, so that a
// link another user put in a shared folder never leads a save elsewhere.
class ShadowFiler {
public:
    enum Status {
        TargetIsFolder = 0,
        Ready = 1,
        NoShadowFolder = -2, // the target's folder refuses a new file
        NoShadowName = -3,
        BrokenLink = -4, // the target is a link that leads nowhere
        ForeignLink = -5, // a link on the way that the protected-links rule does not follow
        CleanedUp = 2,
        Aborted = 3,
    };

    // Our own files stay private, and a link of theirs that leads to a
    // missing file in an existing folder makes that file, as a shell
    // redirection would. A document the player saves gets the mode of any
    // new file (0666 less the umask) or keeps the replaced one's, set only
    // once it is complete; a link to a missing document is not followed.
    enum class Kind { Private, Document };

    explicit ShadowFiler(const QString& target, Kind kind = Kind::Private);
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

    // Removes the shadows of this target that no running save holds: those
    // left by saves that were killed. Only names this class gives the target
    // (hidden base, six digits) and only regular files, never through a
    // link. Returns how many went.
    static int RemoveLeftovers(const QString& target);

    // The file that saving to target replaces or makes: the target, or the
    // file a link there leads to; empty where a link leads nowhere (for our
    // own files: into no folder) or may not be followed.
    static QString ReplacedFile(const QString& target, Kind kind = Kind::Private);

protected:
    bool TbExchangeFiles(const QString& first, const QString& second);

private:
    // The target's folder, a slash, a dot and the base: all but the number.
    static QString ShadowPrefix(const QString& target);
    // Puts the written shadow over an existing target; true on success.
    bool PutInPlace();
    void ReleaseLock();
    void Discard();

    QString ItsBaseFile;
    Kind ItsKind = Kind::Private;
    QString ItsShadowFile;
    bool IsShadowAvail = false;
    int ItsStatus = TargetIsFolder;
    int ShadowFd = -1;
    int LockFd = -1; // keeps the lock after the written shadow is closed
    bool ShadowComplete = false;
};
