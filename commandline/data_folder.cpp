// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline/data_folder.h"

#include "storage/new_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <filesystem>
#include <string>
#include <system_error>

namespace CommandLine {

namespace {

// The executable's folder as the system names it: a portable copy may be
// unpacked into a folder whose name is not valid UTF-8.
[[maybe_unused]] QByteArray executableFolder()
{
    std::error_code failed;
    // The link is read as bytes, without a detour through QString that would lose a byte that is
    // not valid UTF-8. This overload does not throw, so when /proc cannot be read the fallback
    // below takes over.
    const std::string target = std::filesystem::read_symlink("/proc/self/exe", failed).native();
    if (failed || target.empty())
        return QFile::encodeName(QCoreApplication::applicationDirPath());
    const QByteArray path = QByteArray::fromStdString(target);
    const qsizetype slash = path.lastIndexOf('/');
    // For "/ballotine" the slash is at 0 and left(0) would be empty, so the root is answered as
    // "/"; "/opt/b/ballotine" gives "/opt/b".
    return slash <= 0 ? QByteArrayLiteral("/") : path.left(slash);
}

} // namespace

File::Result<QByteArray> defaultDataFolder()
{
#ifdef BALLOTINE_INSTALLED
    // Without a home there is no user's folder: never /.local/share.
    if (qEnvironmentVariableIsEmpty("XDG_DATA_HOME") && qEnvironmentVariableIsEmpty("HOME")) {
        return {QByteArray(),
                {QString(), File::Failure::Operation::Load,
                 QCoreApplication::translate("CommandLine",
                                             "HOME is not set, so there is no user's data folder; "
                                             "set HOME or name a folder with --data-dir.")}};
    }
    const QByteArray folder =
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // A first run finds no such folder yet. Should it fail, the lock cannot
    // be taken there and the start says so.
    (void)File::makePrivatePath(folder);
    return {folder, {}};
#else
    return {executableFolder(), {}};
#endif
}

// Only names the place: unlike defaultDataFolder it creates nothing, so asking for --help leaves
// no new folder behind.
QString dataFolderDescription()
{
#ifdef BALLOTINE_INSTALLED
    return QCoreApplication::translate("CommandLine", "the user's application data folder (%1)")
        .arg(QDir::toNativeSeparators(
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
#else
    return QCoreApplication::translate("CommandLine", "the folder of the executable (%1)")
        .arg(QDir::toNativeSeparators(QFile::decodeName(executableFolder())));
#endif
}

QString guideFolder()
{
#ifdef BALLOTINE_INSTALLED
    return QStringLiteral(BALLOTINE_DOC_DIR);
#else
    return QFile::decodeName(executableFolder()) + QStringLiteral("/docs");
#endif
}

QString argumentText(const QByteArray &argument)
{
    QString text = QString::fromUtf8(argument);
    // Decoding replaces bytes that are not valid UTF-8, so text that does not encode back to the
    // same bytes is taken apart piece by piece below.
    if (text.toUtf8() == argument)
        return text;
    text.clear();
    for (qsizetype i = 0; i < argument.size();) {
        const auto lead = static_cast<unsigned char>(argument[i]);
        const int length = lead < 0x80             ? 1
                           : (lead & 0xe0) == 0xc0 ? 2
                           : (lead & 0xf0) == 0xe0 ? 3
                           : (lead & 0xf8) == 0xf0 ? 4
                                                   : 0;
        if (length > 0 && i + length <= argument.size()) {
            const QByteArray piece = argument.mid(i, length);
            const QString decoded = QString::fromUtf8(piece);
            // The lead byte only proposes a length. An overlong form or an encoded surrogate fails
            // this round trip; its first byte is then escaped and the scan resumes at the next
            // one.
            if (decoded.toUtf8() == piece) {
                text += decoded;
                i += length;
                continue;
            }
        }
        // ASCII always passes above, so only U+DC80 to U+DCFF arise here. A Latin-1 0xe9 ending an
        // argument asks for three bytes, finds one and becomes U+DCE9.
        text += QChar(char16_t(0xdc00 + lead));
        ++i;
    }
    return text;
}

QByteArray nativeArgument(const QString &value)
{
    QByteArray bytes;
    qsizetype from = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        // A low surrogate after a high one belongs to a real character: U+10080 is D800 DC80, and
        // its second half must not turn into the byte 0x80.
        if (c >= 0xdc80 && c <= 0xdcff && (i == 0 || !value[i - 1].isHighSurrogate())) {
            bytes += QStringView(value).sliced(from, i - from).toUtf8();
            bytes += char(c - 0xdc00);
            from = i + 1;
        }
    }
    // The text after the last escaped byte, or the whole value when there was none.
    return bytes + QStringView(value).sliced(from).toUtf8();
}

QString shownArgument(const QString &value)
{
    // For messages only: bytes that cannot be decoded are replaced, so the result may no longer
    // name the folder.
    return QFile::decodeName(nativeArgument(value));
}

} // namespace CommandLine
