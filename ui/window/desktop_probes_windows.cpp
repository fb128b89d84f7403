#include "ui/window/desktop_probes.h"

DesktopProbes make_desktop_probes(DisplaySession)
{
    return {};
}
