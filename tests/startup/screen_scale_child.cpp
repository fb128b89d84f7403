// Child of the screen-scaling test: announces a 150 % screen (Xft.dpi 144,
// as desktops set it) on the display, builds the application the way the
// agent does, prints the pixel ratio Qt draws at and puts the display's
// resources back. With "--agent" it applies the agent's scaling first.
#include "startup/app_entry.h"

#include <cstdio>
#include <cstring>
#include <QGuiApplication>
#include <QScreen>
#include <string>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The root window's resource string, replaced for the life of this object.
class ResourceOverride final {
public:
    explicit ResourceOverride(const char* resources) : display_(XOpenDisplay(nullptr))
    {
        if (display_ == nullptr) {
            return;
        }
        atom_ = XInternAtom(display_, "RESOURCE_MANAGER", False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, DefaultRootWindow(display_), atom_, 0, 1 << 20, False,
                               XA_STRING, &type, &format, &count, &after, &data) == Success &&
            data != nullptr) {
            saved_ = std::string(reinterpret_cast<const char*>(data), count);
            had_ = true;
            XFree(data);
        }
        set(resources);
    }
    ~ResourceOverride()
    {
        if (display_ == nullptr) {
            return;
        }
        if (had_) {
            set(saved_.c_str());
        } else {
            XDeleteProperty(display_, DefaultRootWindow(display_), atom_);
        }
        XSync(display_, False);
        XCloseDisplay(display_);
    }
    ResourceOverride(const ResourceOverride&) = delete;
    ResourceOverride& operator=(const ResourceOverride&) = delete;
    bool ok() const { return display_ != nullptr; }

private:
    void set(const char* text)
    {
        XChangeProperty(display_, DefaultRootWindow(display_), atom_, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text),
                        static_cast<int>(std::strlen(text)));
        XSync(display_, False);
    }

    Display* display_;
    Atom atom_ = None;
    bool had_ = false;
    std::string saved_;
};

} // namespace

int main(int argc, char** argv)
{
    const ResourceOverride dpi("Xft.dpi:\t144\n");
    if (!dpi.ok()) {
        return 2;
    }
    if (argc > 1 && std::strcmp(argv[1], "--agent") == 0) {
        use_screen_scaling();
    } else {
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    std::printf("%.3f\n", QGuiApplication::primaryScreen()->devicePixelRatio());
    return 0;
}
