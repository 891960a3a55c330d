#pragma once

#include "file.h"

namespace File {

// encodeText into `bytes`, whose room is kept from one save to the next: a
// save then writes no page of memory it has not written before.
void encodeTextInto(const QString &text, Encoding preferred, QByteArray &bytes, Encoding *used);

// For tests: the widest vector instructions the encoders may use, 0 for
// none, 1 for SSSE3, 2 for AVX2 (the default: the widest the processor has).
void limitSimd(int widest);

} // namespace File
