#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Switches CAP_DAC_OVERRIDE and CAP_FOWNER of the calling thread off and back:
// without them a root process is refused a file of another user, as a user is.
// False when the capabilities cannot be read or set.
inline bool set_file_override(bool on)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) {
        return false;
    }
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_FOWNER}) {
        if (on) {
            data[CAP_TO_INDEX(cap)].effective |= CAP_TO_MASK(cap);
        } else {
            data[CAP_TO_INDEX(cap)].effective &= ~CAP_TO_MASK(cap);
        }
    }
    return syscall(SYS_capset, &header, data) == 0;
}
