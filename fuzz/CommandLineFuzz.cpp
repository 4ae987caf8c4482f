// Feeds arbitrary arguments to the game's command line parser: the input's bytes split at each
// zero byte, after the program's name. Any argument list may only end in parsed options or an
// exit code; the parser's messages are dropped.
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"

namespace {

std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments{"farmshop"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    arguments.push_back(std::move(current));
    return arguments;
}

std::ostringstream dropped;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::cout.rdbuf(dropped.rdbuf());
    std::cerr.rdbuf(dropped.rdbuf());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dropped.str({});
    std::vector<std::string> arguments = Arguments(data, size);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    farmshop::ParseCommandLine(static_cast<int>(arguments.size()), argv.data());
    return 0;
}
