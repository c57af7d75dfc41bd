// The standard streams a launcher left closed, filled with /dev/null, and the open ones left alone.
#include "platform/sdl/StandardStreams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What went wrong in the child, one bit a fault, as its exit status.
enum Fault {
    NotReported = 1,   // the call said it failed
    NotNull = 2,       // a closed stream is not /dev/null afterwards
    WrongMode = 4,     // stdin not readable only, or stdout/stderr not writable
    OpenOneMoved = 8,  // a stream that was open is no longer the file it was
    NextFileLow = 16,  // the next file opened took a standard stream's number
};

bool SameFile(int descriptor, const struct stat& file)
{
    struct stat seen {};
    return fstat(descriptor, &seen) == 0 && seen.st_dev == file.st_dev && seen.st_ino == file.st_ino
        && seen.st_rdev == file.st_rdev;
}

// In a child process: the streams named in closed are closed and the others made a file of the
// test's; then the call. Returns the child's faults.
int FaultsWithClosed(const std::string& closed)
{
    const pid_t child = fork();
    if (child == 0) {
        char name[] = "/tmp/pelzuny-streams-XXXXXX";
        const int marker = mkstemp(name);
        unlink(name);
        struct stat markerFile {
        }, null{};
        fstat(marker, &markerFile);
        stat("/dev/null", &null);
        for (int descriptor = 0; descriptor <= 2; ++descriptor) {
            if (closed.find(char('0' + descriptor)) != std::string::npos)
                close(descriptor);
            else
                dup2(marker, descriptor);
        }
        close(marker);
        int faults = OpenClosedStandardStreams() ? 0 : NotReported;
        for (int descriptor = 0; descriptor <= 2; ++descriptor) {
            if (closed.find(char('0' + descriptor)) == std::string::npos) {
                faults |= SameFile(descriptor, markerFile) ? 0 : OpenOneMoved;
                continue;
            }
            faults |= SameFile(descriptor, null) ? 0 : NotNull;
            const int mode = fcntl(descriptor, F_GETFL) & O_ACCMODE;
            faults |= mode == (descriptor == 0 ? O_RDONLY : O_WRONLY) ? 0 : WrongMode;
        }
        const int next = open("/dev/null", O_RDONLY);
        faults |= next > 2 ? 0 : NextFileLow;
        _exit(faults);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(StandardStreams, ClosedOnesBecomeDevNullAndOpenOnesStay)
{
    // Which of 0, 1 and 2 the launcher closed.
    for (const char* closed : {"", "2", "0", "1", "12", "02", "012"}) {
        SCOPED_TRACE(std::string("closed: ") + closed);
        EXPECT_EQ(FaultsWithClosed(closed), 0);
    }
}
