// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline/command_line.h"

// Passes the arguments on unchanged; what run returns becomes the exit status.
int main(int argc, char *argv[])
{
    return CommandLine::run(argc, argv);
}
