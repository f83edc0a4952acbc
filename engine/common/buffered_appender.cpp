// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/common/buffered_appender.h"

namespace quillvane {

// Flushes before taking the new piece, so that pieces reach the string in the order they were
// appended.
void BufferedAppender::FlushAndAppend(const char* bytes, std::size_t size) {
    Flush();
    if (size > kCapacity) {
        out_.append(bytes, size);
    } else {
        std::memcpy(buffer_, bytes, size);
        used_ = size;
    }
}

}  // namespace quillvane
