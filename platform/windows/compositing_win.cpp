#include "platform/platform_probes.h"

// Desktop composition cannot be turned off since Windows 8.
bool compositing_manager_running()
{
    return true;
}
