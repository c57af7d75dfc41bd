// StandardStreams: the closed standard descriptors filled with /dev/null.
#include "platform/sdl/StandardStreams.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

bool OpenClosedStandardStreams()
{
    bool opened = true;
    // open takes the lowest free number: with the descriptors below one open, a closed one gets
    // exactly its own number, so the streams are filled in order without dup2.
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int null = open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
        if (null == descriptor)
            continue;
        opened = false;
        if (null >= 0)
            close(null);
    }
    return opened;
}
