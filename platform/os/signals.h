#pragma once

// Signals the programs set aside at their start.

namespace os {

// A write past the file-size limit of the process (ulimit -f) then fails like a write to a
// full disk, and is reported as one, instead of the kernel ending the program without a word.
void ignoreFileSizeLimitSignal();

} // namespace os
