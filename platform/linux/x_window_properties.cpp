#include "platform/linux/x_window_properties.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace x_properties {
namespace {

struct XFreeDeleter {
    void operator()(void* data) const
    {
        if (data) {
            XFree(data);
        }
    }
};
using XData = std::unique_ptr<unsigned char, XFreeDeleter>;

// Raw property bytes of `type` with `format` (8 or 32); absent on any mismatch.
std::optional<std::pair<XData, unsigned long>> raw_property(XConnection& x, Window window,
                                                            Atom property, Atom type, int format)
{
    if (property == None || type == None) {
        return std::nullopt;
    }
    Atom actual_type = None;
    int actual_format = 0;
    unsigned long items = 0;
    unsigned long bytes_after = 0;
    unsigned char* data = nullptr;
    const int status =
        XGetWindowProperty(x.display(), window, property, 0, LONG_MAX / 4, False, type,
                           &actual_type, &actual_format, &items, &bytes_after, &data);
    XData owned(data);
    if (status != Success || actual_type != type || actual_format != format || !owned) {
        return std::nullopt;
    }
    return std::make_pair(std::move(owned), items);
}

std::string latin1_to_utf8(const unsigned char* text, std::size_t size)
{
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char c = text[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// WM_NAME in whatever encoding the client used (STRING, UTF8_STRING, COMPOUND_TEXT).
std::optional<std::string> legacy_name(XConnection& x, Window window)
{
    XTextProperty text{};
    if (XGetWMName(x.display(), window, &text) == 0) {
        return std::nullopt;
    }
    XData owned(text.value);
    if (!owned || text.format != 8) {
        return std::nullopt;
    }
    if (text.encoding == XA_STRING) {
        return latin1_to_utf8(text.value, text.nitems);
    }
    if (text.encoding == x.atom("UTF8_STRING")) {
        return std::string(reinterpret_cast<const char*>(text.value), text.nitems);
    }
    char** list = nullptr;
    int count = 0;
    if (Xutf8TextPropertyToTextList(x.display(), &text, &list, &count) < Success || !list) {
        return std::nullopt;
    }
    std::string joined;
    for (int i = 0; i < count; ++i) {
        joined += list[i];
    }
    XFreeStringList(list);
    return joined;
}

bool runs_on_this_machine(XConnection& x, Window window)
{
    XTextProperty machine{};
    if (XGetWMClientMachine(x.display(), window, &machine) == 0) {
        return true; // not published: assume a local client, as most are
    }
    XData owned(machine.value);
    if (!owned || machine.format != 8) {
        return true;
    }
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0) {
        return true;
    }
    const std::string client(reinterpret_cast<const char*>(machine.value), machine.nitems);
    return client == host;
}

} // namespace

std::optional<std::vector<unsigned long>> cardinals(XConnection& x, Window window,
                                                    const char* property, Atom type)
{
    auto raw = raw_property(x, window, x.atom(property), type, 32);
    if (!raw) {
        return std::nullopt;
    }
    // Format-32 data arrives as an array of long, whatever the platform's width.
    const auto* items = reinterpret_cast<const unsigned long*>(raw->first.get());
    return std::vector<unsigned long>(items, items + raw->second);
}

std::optional<std::string> caption(XConnection& x, Window window)
{
    if (auto raw = raw_property(x, window, x.atom("_NET_WM_NAME"), x.atom("UTF8_STRING"), 8)) {
        std::string text(reinterpret_cast<const char*>(raw->first.get()), raw->second);
        if (!text.empty()) {
            return text;
        }
    }
    return legacy_name(x, window);
}

std::optional<long> local_pid(XConnection& x, Window window)
{
    const auto pid = cardinals(x, window, "_NET_WM_PID", XA_CARDINAL);
    if (!pid || pid->empty() || (*pid)[0] == 0 || (*pid)[0] > LONG_MAX) {
        return std::nullopt;
    }
    if (!runs_on_this_machine(x, window)) {
        return std::nullopt; // a pid of another host would name a stranger here
    }
    return static_cast<long>((*pid)[0]);
}

bool has_ewmh_window_manager(XConnection& x)
{
    // A window manager that went away can leave its root properties behind;
    // only a check window that still points at itself proves a live one.
    const auto check = cardinals(x, x.root(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (!check || check->empty() || (*check)[0] == None) {
        return false;
    }
    const Window wm_window = (*check)[0];
    const auto self = cardinals(x, wm_window, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return self && !self->empty() && (*self)[0] == wm_window;
}

bool manager_supports(XConnection& x, const char* hint)
{
    const Atom wanted = x.atom(hint);
    const auto supported = cardinals(x, x.root(), "_NET_SUPPORTED", XA_ATOM);
    return wanted != None && supported &&
           std::find(supported->begin(), supported->end(), wanted) != supported->end();
}

} // namespace x_properties
