/*
 * Passes the arguments to RunApplication and returns its exit code.
 */
#include "app/Application.h"

int main(int argc, char** argv) {
    return farmshop::RunApplication(argc, argv);
}
