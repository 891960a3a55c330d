// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/failure.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QTextStream;

namespace Windows {
class PresentationView;
}

namespace CommandLine {

// The presentation of the election in the data folder (the system's bytes),
// read without the folder's lock as a report reads it; the reason when the
// folder or a tally file cannot be read.
File::Result<std::unique_ptr<Windows::PresentationView>>
openPresentation(const QByteArray &dataFolder);

// Shows it full screen until it is left. Answers the exit status; errors go
// to `errors`.
int present(const QByteArray &dataFolder, QTextStream &errors);

} // namespace CommandLine
