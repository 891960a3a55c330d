// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "file.h"

namespace File {

// encodeText into `bytes`, whose room is kept from one save to the next: a
// save then writes no page of memory it has not written before.
void encodeTextInto(const QString &text, Encoding preferred, QByteArray &bytes, Encoding *used);

} // namespace File
