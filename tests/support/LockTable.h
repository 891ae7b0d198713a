#pragma once

#include <QByteArray>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

// Locks enough ranges of files of its own that the kernel's lock table runs
// past what a reader would take in, all listed before the locks taken
// earlier on the same processor.
inline bool FillLockTable(const QByteArray& folder)
{
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    sched_setaffinity(0, sizeof one, &one);
    constexpr int Files = 100;
    constexpr int RangesAFile = 1000;
    for (int f = 0; f < Files; ++f) {
        const int fd = open(
            (folder + "/ranges" + QByteArray::number(f)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            return false;
        }
        for (int r = 0; r < RangesAFile; ++r) {
            struct flock range { };
            range.l_type = F_WRLCK;
            range.l_whence = SEEK_SET;
            range.l_start = 2 * r; // apart, so that no two merge
            range.l_len = 1;
            if (fcntl(fd, F_SETLK, &range) != 0) {
                return false;
            }
        }
    }
    return true;
}
