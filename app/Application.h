#pragma once

namespace farmshop {

// Parses the command line and runs the game; returns the process exit status.
int RunApplication(int argc, char** argv);

}  // namespace farmshop
