#pragma once
#include <string>

// A data file that is missing or damaged: the run-time error report names the
// I/O error code, and the program ends with it.
constexpr int kErrFileNotFound = 2;
constexpr int kErrReadPastEnd = 100;
constexpr int kErrInvalidNumber = 106;

struct RunTimeError {
    int code;
    std::string file;
    std::string detail;
};

// "Runtime error 2: file not found (squares.dat)" and the like.
std::string RunTimeErrorReport(const RunTimeError& e);
