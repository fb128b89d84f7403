#include "ui/window/desktop_probes.h"

DesktopProbes& desktop_probes()
{
    static DesktopProbes probes;
    return probes;
}
