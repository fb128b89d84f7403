#include "ui/window/desktop_probes.h"

DesktopProbes& desktop_probes()
{
    static DesktopProbes probes = make_desktop_probes(detect_display_session());
    return probes;
}
