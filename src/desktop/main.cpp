/*
 * Hands the command line to `RunHost` and returns its result.
 */
#include "desktop/Host.h"

int main(int argc, char** argv) {
    return Desktop::RunHost(argc, argv);
}
