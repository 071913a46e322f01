#include "state/errors.h"

std::string RunTimeErrorReport(const RunTimeError& e) {
    std::string what;
    switch (e.code) {
        case kErrFileNotFound: what = "file not found"; break;
        case kErrReadPastEnd: what = "read past end of file"; break;
        case kErrInvalidNumber: what = "invalid numeric format"; break;
        default: what = "I/O error"; break;
    }
    std::string report = "Runtime error " + std::to_string(e.code) + ": " + what;
    if (!e.file.empty()) report += " (" + e.file + ")";
    if (!e.detail.empty()) report += ": " + e.detail;
    return report;
}
