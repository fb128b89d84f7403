// Whether a compositing manager runs: the owner of the _NET_WM_CM_S<screen>
// selection (EWMH), which every compositing manager takes.
#include "platform/platform_probes.h"
// Xlib after the probes: its None macro would hide SessionChange::None.
#include "platform/linux/x_connection.h"

#include <string>

bool compositing_manager_running()
{
    XConnection& x = thread_x_connection();
    Display* dpy = x.display();
    if (dpy == nullptr) {
        return true;
    }
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(dpy));
    const Atom selection = x.atom(name.c_str());
    return selection != None && XGetSelectionOwner(dpy, selection) != None;
}
