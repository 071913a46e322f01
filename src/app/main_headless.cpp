/*
 * Hands the command line to RunHeadless and returns its exit status.
 */
#include "app/headless_runner.h"

int main(int argc, char** argv) { return RunHeadless(argc, argv); }
