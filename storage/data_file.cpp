// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/data_file.h"

#include "storage/text_codec.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <utility>

namespace File {

DataFile::DataFile(QString path) : filePath(std::move(path))
{
    fileName = QFileInfo(filePath).fileName();
}

DataFile::DataFile(const DataFolder &folder, const QString &name)
    : filePath(joinPath(folder.path(), name)), fileName(name), folder(&folder)
{
}

DataFile::~DataFile() = default;
DataFile::DataFile(DataFile &&) noexcept = default;
DataFile &DataFile::operator=(DataFile &&) noexcept = default;

const DataFolder *DataFile::held() const
{
    if (folder)
        return folder;
    // Opened again when it could not be: a lack of descriptors passes.
    if (!own || !own->isOpen()) {
        auto &self = const_cast<DataFile &>(*this);
        const QByteArray directory = QFile::encodeName(QFileInfo(filePath).path());
        self.own = std::make_unique<DataFolder>(directory);
        self.own->open(directory, DataFolder::Lock::None);
    }
    return own.get();
}

Result<QString> DataFile::read()
{
    fileEncoding = Encoding::Windows1252;
    if (filePath.isEmpty() || fileName.isEmpty())
        return {};
    DataFolder::Read read = held()->read(fileName);
    knownLink = read.link;
    if (read.failure.failed()) {
        // Saving now would replace votes nobody has seen.
        guarded = true;
        return {QString(), {filePath, Failure::Operation::Load, read.failure.reason}};
    }
    if (!read.found)
        return {};
    DecodedText decoded = decodeText(read.bytes);
    fileEncoding = decoded.encoding;
    return {std::move(decoded.text), {}};
}

Failure DataFile::startEmpty()
{
    // The operator chose to drop the content; only its encoding is kept.
    fileEncoding = Encoding::Windows1252;
    if (filePath.isEmpty() || fileName.isEmpty())
        return {};
    const DataFolder::Read read = held()->read(fileName);
    knownLink = read.link;
    if (read.found)
        fileEncoding = decodeText(read.bytes).encoding;
    // What cannot even be looked at is never replaced; a file that is there
    // but unreadable is, as the operator asked, once kept aside.
    if (read.failure.failed() && !read.located && held()->isOpen()) {
        guarded = true;
        return {filePath, Failure::Operation::Load, read.failure.reason};
    }
    return {};
}

Failure DataFile::write(const QString &text)
{
    if (guarded)
        return {filePath, Failure::Operation::Save,
                QCoreApplication::translate(
                    "File", "The file was left untouched because it could not be read at start")};
    if (filePath.isEmpty() || fileName.isEmpty())
        return {filePath, Failure::Operation::Save,
                QCoreApplication::translate("File", "No file name specified")};
    Encoding used = fileEncoding;
    encodeTextInto(text, fileEncoding, buffer, &used);
    if (const Failure failed = held()->write(fileName, buffer, knownLink))
        return {filePath, Failure::Operation::Save, failed.reason};
    fileEncoding = used;
    return {};
}

} // namespace File
