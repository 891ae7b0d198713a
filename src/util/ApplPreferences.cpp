#include "util/ApplPreferences.h"

#include "platform/Files.h"
#include "platform/FolderState.h"
#include "platform/GuestFolder.h"
#include "platform/Notice.h"
#include "util/ShadowFiler.h"

#include <QDir>
#include <QSet>

#include <limits>

namespace {
const QByteArray StoredPrefix = QByteArrayLiteral("00");
constexpr int IntegerDigits = 10;
constexpr int MaxDamagedCopies = 9999;
// A records file is 64,020 bytes and the settings far less: anything longer
// is not ours to read into memory.
constexpr qint64 StoreFileLimit = 1 << 20;

// A code that is missing counts as ours: files written without attribute
// support must still be found again.
bool CodeMatches(const QByteArray& found, const QByteArray& wanted)
{
    return found.isEmpty() || found == wanted;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

int HexPair(const QByteArray& text, int at)
{
    const int high = HexDigit(text[at]);
    const int low = HexDigit(text[at + 1]);
    return (high < 0 || low < 0) ? 0 : high * 16 + low;
}
} // namespace

ApplPreferences::ApplPreferences(const QString& fileName, const QByteArray& creator)
    : FileName(fileName)
    , FileCreator(creator)
{
}

bool ApplPreferences::Save()
{
    if (ItsData == SavedData && SaveMode <= 0) {
        return true;
    }
    // What the file now holds is the new measure of a change: the records are
    // saved after every start and clear, and an unchanged store must not be
    // rewritten each time. A failed save keeps the old copy, so it is retried.
    if (!MacSave()) {
        return false;
    }
    SavedData = ItsData;
    return true;
}

void ApplPreferences::Restore()
{
    ItsData.clear();
    DamagedFile.clear();
    UnreadableFile.clear();
    IsFolderUnread = false;
    MacRestore();
    SavedData = ItsData;
}

void ApplPreferences::MacRestore()
{
    // A guest only reads, and only the owner's own files.
    const bool guest = platform::Guest().guest;
    // Saves killed half way leave their shadows; each save would skip them
    // for ever, so they go whenever the store is read or written.
    if (!guest) {
        ShadowFiler::RemoveLeftovers(MacFileMake(true));
    }
    const platform::FolderState folder = platform::CheckFolder(platform::PreferencesFolder());
    if (folder.unread && !guest) {
        IsFolderUnread = true;
        TellFolder(folder);
        return;
    }
    const QString path = MacFileMake(false);
    if (path.isEmpty()) {
        return;
    }
    QByteArray bytes;
    const platform::ReadResult read = platform::ReadFileUpTo(path, bytes, StoreFileLimit);
    if (read == platform::ReadResult::Refused || read == platform::ReadResult::Failed) {
        // Nothing says its content is bad: it stays as it is, and the
        // player learns why this run's changes are not kept.
        UnreadableFile = path;
        TellUnreadable(path);
        return;
    }
    if (read == platform::ReadResult::NotAFile) {
        // A guest passes over what is not the owner's without a word: it was
        // told once that nothing is kept.
        if (!guest && platform::KindOf(path) != platform::EntryKind::None) {
            TellNotAFile(path);
        }
        return;
    }
    if (read != platform::ReadResult::Read || !bytes.startsWith(StoredPrefix)) {
        DamagedFile = path;
        return;
    }
    ItsData = bytes.mid(StoredPrefix.size());
}

void ApplPreferences::TellOnce(const QString& path, const QString& text)
{
    TellOnceAs(path, text.arg(QDir::toNativeSeparators(path)));
}

void ApplPreferences::TellOnceAs(const QString& key, const QString& text)
{
    static QSet<QString> told;
    if (told.contains(key)) {
        return;
    }
    told.insert(key);
    platform::ShowNotice(text);
}

namespace {
QString ModeText(int mode)
{
    return QStringLiteral("%1").arg(mode, 4, 8, QLatin1Char('0'));
}

// What is wrong with the folder and what the player can do about it.
QString FolderProblemText(const platform::FolderState& state, const QString& folder)
{
    const QString name = QDir::toNativeSeparators(folder);
    const QString place = QDir::toNativeSeparators(state.place);
    // Names looked up only for the text: a user database may be slow to ask.
    const QString owner = platform::UserName(state.owner);
    const QString mode = ModeText(state.mode);
    const QString player = platform::PlayerName();
    const QString unsaved = QStringLiteral("このまま遊べますが、設定と成績は保存されません。");
    switch (state.problem) {
    case platform::FolderState::CannotMake:
        return QStringLiteral("設定フォルダ「%1」を作れませんでした。「%2」（所有者 %3、アクセス権 %4）の中に"
                              "作る権限がないか、それがフォルダではありません。\n%5"
                              "「%1」を作れるようにすると、次の保存から保存されます。")
            .arg(name, place, owner, mode, unsaved);
    case platform::FolderState::NotAFolder:
        return QStringLiteral("設定フォルダの場所「%1」に、フォルダではないものがあります。\n%2"
                              "それはそのまま残します。別の場所へ移すと、次の保存から保存されます。")
            .arg(name, unsaved);
    case platform::FolderState::DeadLink:
        return QStringLiteral("設定フォルダ「%1」はリンクですが、リンク先「%2」がありません"
                              "（つながっていないドライブなど）。\n%3"
                              "リンク先を使えるようにしてから、もう一度起動してください。")
            .arg(name, QDir::toNativeSeparators(state.linkTarget), unsaved);
    case platform::FolderState::Closed:
        return QStringLiteral(
            "設定フォルダ「%1」を開けません（所有者 %2、アクセス権 %3）。\n"
            "このまま遊べますが、設定と成績は読み込めず、保存もされません。"
            "フォルダの中の物は何も変えません。"
            "所有者をあなた（%4）に戻し、アクセス権を 0700 にしてから、もう一度起動してください。")
            .arg(name, owner, mode, player);
    case platform::FolderState::ReadOnly:
        return QStringLiteral(
            "設定フォルダ「%1」に書き込めません（所有者 %2、アクセス権 %3）。\n%4"
            "所有者をあなた（%5）に、アクセス権を 0700 にすると、次の保存から保存されます。")
            .arg(name, owner, mode, unsaved, player);
    case platform::FolderState::ReadOnlyVolume:
        return QStringLiteral("設定フォルダ「%1」は読み取り専用の場所にあるため、書き込めません。\n%2"
                              "書き込めるようにすると、次の保存から保存されます。")
            .arg(name, unsaved);
    case platform::FolderState::Full:
        return QStringLiteral("設定フォルダ「%1」のあるディスクに空きがないため、保存できませんでした。\n%2"
                              "空きを作ると、次の保存から保存されます。")
            .arg(name, unsaved);
    default:
        return {};
    }
}
} // namespace

bool ApplPreferences::CheckFolder(int writeError)
{
    if (const platform::GuestFolder& guest = platform::Guest(); guest.guest) {
        const QString folder = QDir::toNativeSeparators(platform::PreferencesFolder());
        // Where no other user owns anything on the way, it is the folders'
        // modes that let others in, and no one user can be named.
        const QString whose = guest.owner != 0
            ? QStringLiteral("設定フォルダ「%1」は %2 のものです。")
                  .arg(folder, platform::UserName(guest.owner))
            : QStringLiteral("設定フォルダ「%1」は root 以外のユーザーも書き換えられる場所にあります。")
                  .arg(folder);
        TellOnceAs(folder + QStringLiteral("\nguest"),
            whose
                + QStringLiteral("root として起動しているため、このフォルダには何も書き込みません。\n"
                                 "このまま遊べますが、設定と成績は終了すると残りません。"));
        return false;
    }
    return TellFolder(platform::CheckFolder(platform::PreferencesFolder(), writeError));
}

bool ApplPreferences::TellFolder(const platform::FolderState& state)
{
    if (state.problem == platform::FolderState::Usable) {
        return true;
    }
    const QString folder = platform::PreferencesFolder();
    TellOnceAs(folder + QLatin1Char('\n') + QString::number(state.problem), FolderProblemText(state, folder));
    return false;
}

void ApplPreferences::TellUnreadable(const QString& path)
{
    TellOnce(path,
        QStringLiteral("「%1」を読み込めませんでした。\nこのファイルはそのまま残し、何も書き込みません。"));
}

void ApplPreferences::TellNoDamagedCopy(const QString& path)
{
    TellOnce(path,
        QStringLiteral("「%1」は壊れていますが、控えを残せないため上書きしませんでした。\n"
                       "このファイルはそのまま残し、控えを残せるようになるまで変更は保存されません。"));
}

void ApplPreferences::TellNotAFile(const QString& path)
{
    TellOnce(path,
        QStringLiteral("「%1」はファイルではないため、読み書きできません。\n"
                       "これをそのまま残し、取り除かれるまで変更は保存されません。"));
}

bool ApplPreferences::MacSave()
{
    if (platform::Guest().guest) {
        return true; // kept in memory, as the guest was told at the start
    }
    platform::ClearWriteError();
    if (SaveFile()) {
        return true;
    }
    // A folder that refuses every save would otherwise lose the whole run's
    // changes without a word.
    CheckFolder(platform::LastWriteError());
    return false;
}

bool ApplPreferences::SaveFile()
{
    if (!platform::MakePreferencesFolder()) {
        return false;
    }
    const QString target = MacFileMake(true);
    if (target.isEmpty() || (target == UnreadableFile && platform::NameTaken(target))) {
        return false;
    }
    if (IsFolderUnread && platform::NameTaken(target)) {
        // The folder came back with a file this run never read.
        TellUnreadable(target);
        return false;
    }
    const platform::EntryKind kind = platform::KindOf(target);
    if (kind == platform::EntryKind::Folder || kind == platform::EntryKind::Other) {
        TellNotAFile(target);
        return false;
    }
    if (target == DamagedFile && platform::NameTaken(target)) {
        if (!KeepDamagedCopy(target)) {
            // Saving over it would lose what it holds.
            TellNoDamagedCopy(ShadowFiler::ReplacedFile(target));
            return false;
        }
        // Kept once: a save that fails after this does not keep it again.
        DamagedFile.clear();
    }
    ShadowFiler::RemoveLeftovers(target);
    ShadowFiler filer(target);
    if (!filer.RefShadowAvail()) {
        // The player's link leads where no file can be made: without a word
        // every save of the run would fail unseen.
        if (platform::IsLink(target)) {
            TellOnce(target,
                QStringLiteral("「%1」のリンク先にファイルを作れないため、保存できませんでした。\n"
                               "リンク先に保存できるようになるまで、変更はこのファイルに残りません。"));
        }
        return false;
    }
    if (!filer.WriteShadow(StoredPrefix + ItsData)) {
        filer.Abort();
        return false;
    }
    // Without attribute support the file still counts as ours, so a failure
    // here does not fail the save.
    platform::WriteFileCodes(filer.RefShadowFile(), FileType(), FileCreator);
    if (!filer.CleanUp()) {
        return false;
    }
    DamagedFile.clear();
    return true;
}

QString ApplPreferences::MacFileMake(bool create)
{
    if (FileName.isEmpty() || FileName.contains(QLatin1Char('/')) || FileName == QLatin1String(".")
        || FileName == QLatin1String("..")) {
        return {};
    }
    const QString base = platform::PreferencesFolder() + QLatin1Char('/') + FileName;
    for (qint64 n = 0;; ++n) {
        const QString candidate = n == 0 ? base : base + QLatin1Char('_') + QString::number(n);
        if (!platform::NameTaken(candidate)) {
            return create ? candidate : QString();
        }
        // Only a file another program marked as its own sends the search on.
        // A link of our name that leads to no file is still the player's
        // place for this file: it is made where the link points, or saving
        // fails there rather than going elsewhere. Anything else (a fifo, a
        // device, a folder) carries no mark, and records saved past it would
        // never be read again once it is gone.
        if (platform::KindOf(candidate) != platform::EntryKind::File) {
            return candidate;
        }
        const platform::FileCodes codes = platform::ReadFileCodes(candidate);
        if (CodeMatches(codes.type, FileType()) && CodeMatches(codes.creator, FileCreator)) {
            return candidate;
        }
    }
}

bool ApplPreferences::KeepDamagedCopy(const QString& path)
{
    // The bytes, not a link: the file a link leads to is about to be replaced.
    const QString damaged = ShadowFiler::ReplacedFile(path);
    if (damaged.isEmpty()) {
        return false;
    }
    // Beside the file itself, where a second name or a move stays on its own
    // filesystem (a link's file may lie on another). Every damaged file gets
    // a name of its own; earlier copies stay.
    const QString base = damaged + QStringLiteral(".damaged");
    for (int n = 1; n <= MaxDamagedCopies; ++n) {
        const QString copy = n == 1 ? base : base + QLatin1Char('.') + QString::number(n);
        if (platform::NameTaken(copy)) {
            continue;
        }
        if (platform::LinkFile(damaged, copy)) {
            return true;
        }
        // No hard links here: the file moves aside whole, never through
        // memory however long it is; the save puts the new one in its place.
        if (platform::RenameFile(damaged, copy)) {
            return true;
        }
        // Neither works there: only a file of our size is copied.
        QByteArray bytes;
        if (platform::ReadFileUpTo(damaged, bytes, StoreFileLimit) != platform::ReadResult::Read) {
            return false;
        }
        bool nameTaken = false;
        const int fd = platform::CreateExclusive(copy, &nameTaken);
        if (fd < 0) {
            if (nameTaken) {
                continue;
            }
            return false;
        }
        const bool written = platform::WriteWhole(fd, bytes) && platform::SyncFile(fd);
        if (platform::CloseFile(fd) && written) {
            return true;
        }
        platform::RemoveFile(copy);
        return false;
    }
    return false;
}

QByteArray ApplPreferences::GetPartData(int pos, int len) const
{
    if (pos < 1 || len < 1 || pos > ItsData.size()) {
        return {};
    }
    return ItsData.mid(pos - 1, len);
}

void ApplPreferences::SetPartData(const QByteArray& text, int pos)
{
    if (pos < 1 || qint64(pos) - 1 + text.size() > ItsData.size()) {
        return;
    }
    ItsData.replace(pos - 1, text.size(), text);
}

bool ApplPreferences::DefaultData(const QByteArray& defaults)
{
    if (defaults.size() <= ItsData.size()) {
        return false;
    }
    ItsData.append(defaults.mid(ItsData.size()));
    return true;
}

void ApplPreferences::SetPartInteger(int value, int pos, int width)
{
    if (width < 1) {
        return;
    }
    const qint64 wide = value;
    QByteArray digits = QByteArray::number(wide < 0 ? -wide : wide).rightJustified(IntegerDigits, '0');
    if (wide < 0) {
        digits.prepend('-');
    }
    SetPartData(width >= digits.size() ? digits : digits.right(width), pos);
}

int ApplPreferences::GetPartInteger(int pos, int width) const
{
    const QByteArray part = GetPartData(pos, width);
    int at = 0;
    const bool negative = !part.isEmpty() && part[0] == '-';
    if (!part.isEmpty() && (part[0] == '-' || part[0] == '+')) {
        at = 1;
    }
    qint64 value = 0;
    for (; at < part.size() && part[at] >= '0' && part[at] <= '9'; ++at) {
        value = value * 10 + (part[at] - '0');
        if (value > std::numeric_limits<int>::max()) {
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
        }
    }
    return static_cast<int>(negative ? -value : value);
}

void ApplPreferences::SetPartBoolean(bool flag, int pos)
{
    SetPartData(flag ? "1" : "0", pos);
}

bool ApplPreferences::GetPartBoolean(int pos) const
{
    return GetPartData(pos, 1) != "0";
}

QByteArray ApplPreferences::GetTailData(int pos) const
{
    if (pos < 1 || pos > ItsData.size()) {
        return {};
    }
    return ItsData.mid(pos - 1);
}

void ApplPreferences::SetTailData(const QByteArray& text, int pos)
{
    if (pos < 1 || pos - 1 > ItsData.size()) {
        return;
    }
    ItsData = ItsData.left(pos - 1) + text;
}

QRgb ApplPreferences::GetPartColor(int pos) const
{
    const QByteArray part = GetPartData(pos, 6);
    if (part.size() < 6) {
        return 0;
    }
    return QRgb(HexPair(part, 0) << 16 | HexPair(part, 2) << 8 | HexPair(part, 4));
}

void ApplPreferences::SetPartColor(QRgb colour, int pos)
{
    SetPartData(QByteArray::number(colour & 0xFFFFFF, 16).toUpper().rightJustified(6, '0'), pos);
}
