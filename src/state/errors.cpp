/*
 * Turns a RunTimeError into one line of text: the code picks a translated reason, and the file and
 * detail follow only when they are not empty, so no bare brackets or colon appear.
 */
#include "state/errors.h"
#include "state/translation.h"

std::string RunTimeErrorReport(const RunTimeError& e) {
    std::string what;
    switch (e.code) {
        case kErrFileNotFound: what = Tr("file not found"); break;
        case kErrReadPastEnd: what = Tr("read past end of file"); break;
        case kErrInvalidNumber: what = Tr("invalid numeric format"); break;
        default: what = Tr("I/O error"); break;
    }
    std::string report = Tr("Runtime error %1: %2", e.code, what);
    if (!e.file.empty()) report += " (" + e.file + ")";
    if (!e.detail.empty()) report += ": " + e.detail;
    return report;
}
