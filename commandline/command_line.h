// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace CommandLine {

// The whole program: reads the command line, then shows the windows of a
// run or carries out a command without any window. Answers the exit status.
int run(int argc, char *argv[]);

} // namespace CommandLine
