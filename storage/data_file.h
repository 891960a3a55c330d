// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/data_folder.h"
#include "storage/failure.h"
#include "storage/text_codec.h"

#include <QString>

#include <memory>

namespace File {

// One data file of the data folder. Remembers the encoding the file was read
// in, so a save writes it back the same way without reading the file again,
// and never replaces a file that existed but could not be read.
class DataFile {
public:
    // A file of its own folder, opened on first use without a lock.
    explicit DataFile(QString path = QString());
    // The file `name` of the held folder, which must outlive it.
    DataFile(const DataFolder &folder, const QString &name);
    ~DataFile();
    DataFile(DataFile &&) noexcept;
    DataFile &operator=(DataFile &&) noexcept;

    const QString &path() const { return filePath; }
    const QString &name() const { return fileName; }
    // The link found at its name when it was read, if any.
    const LinkFound &link() const { return knownLink; }

    // Reads the whole file. No file: empty text. Unreadable: empty text, the
    // failure, and the file is guarded for the rest of this object's life.
    Result<QString> read();

    // The run starts empty without keeping the file's content; the file is
    // overwritten by the first save. Its encoding is read once here so that
    // overwrite keeps it. A file whose state cannot be learned is guarded as
    // in read(): the failure says so.
    Failure startEmpty();

    // Replaces the file's content atomically (a crash leaves the old or the
    // new content, whole). A guarded file is not touched. Empty or what failed.
    Failure write(const QString &text);

    Encoding encoding() const { return fileEncoding; }
    bool isGuarded() const { return guarded; }

private:
    const DataFolder *held() const;

    QString filePath;
    QString fileName;
    const DataFolder *folder = nullptr;
    std::unique_ptr<DataFolder> own; // for a file given by its path alone
    Encoding fileEncoding = Encoding::Windows1252;
    bool guarded = false;
    LinkFound knownLink; // the link at its name when it was read, if any
    QByteArray buffer;   // the bytes of the last save, its room kept for the next
};

} // namespace File
