#include "app/Application.h"

#include <CLI/CLI.hpp>

namespace farmshop {

int RunApplication(int argc, char** argv) {
    CLI::App app{"Farm Shop"};
    CLI11_PARSE(app, argc, argv);
    return 0;
}

}  // namespace farmshop
