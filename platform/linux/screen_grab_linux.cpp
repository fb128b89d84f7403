// The screen through MIT-SHM: the X server writes the pixels of one GetImage
// into a System V segment that both sides keep attached, so a 4K grab costs a
// memory copy inside the server instead of 33 MB through the socket and two
// more copies in the client. The segment is marked for removal as soon as
// both sides are attached: it vanishes with the process whatever happens.
#include "platform/screen_grab.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

} // namespace

struct ScreenGrabber::Impl {
    ~Impl()
    {
        detach();
        if (conn) {
            xcb_disconnect(conn);
        }
    }

    // The connection, (re)opened for the current DISPLAY; false without a
    // server, without MIT-SHM or with a layout the callers cannot take as is.
    bool connect()
    {
        const char* env = std::getenv("DISPLAY");
        const std::string name = env ? env : "";
        if (conn && (xcb_connection_has_error(conn) || name != display_name)) {
            detach();
            xcb_disconnect(conn);
            conn = nullptr;
        }
        if (conn) {
            return usable;
        }
        if (name.empty()) {
            return false;
        }
        int screen_number = 0;
        conn = xcb_connect(name.c_str(), &screen_number);
        display_name = name;
        usable = false;
        if (xcb_connection_has_error(conn)) {
            return false;
        }
        auto screens = xcb_setup_roots_iterator(xcb_get_setup(conn));
        for (int i = 0; i < screen_number && screens.rem > 0; ++i) {
            xcb_screen_next(&screens);
        }
        root = screens.data->root;
        const Reply<xcb_shm_query_version_reply_t> version(
            xcb_shm_query_version_reply(conn, xcb_shm_query_version(conn), nullptr));
        usable = version && screens.data->root_depth == 24 && layout_is_bgrx(screens.data);
        return usable;
    }

    // 24-bit TrueColor in 32-bit little-endian pixels, red in bits 16..23.
    bool layout_is_bgrx(const xcb_screen_t* screen) const
    {
        const xcb_setup_t* setup = xcb_get_setup(conn);
        if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
            return false;
        }
        bool bpp32 = false;
        for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
            bpp32 = bpp32 || (f.data->depth == 24 && f.data->bits_per_pixel == 32);
        }
        for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
                if (v.data->visual_id == screen->root_visual) {
                    return bpp32 && v.data->red_mask == 0xff0000 && v.data->green_mask == 0xff00 &&
                           v.data->blue_mask == 0xff;
                }
            }
        }
        return false;
    }

    // A segment of at least `bytes`, attached on both sides.
    bool attach(std::size_t bytes)
    {
        if (address && size >= bytes) {
            return true;
        }
        detach();
        const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (id < 0) {
            return false;
        }
        void* mapped = shmat(id, nullptr, 0);
        if (mapped == reinterpret_cast<void*>(-1)) {
            shmctl(id, IPC_RMID, nullptr);
            return false;
        }
        segment = xcb_generate_id(conn);
        const Reply<xcb_generic_error_t> error(xcb_request_check(
            conn, xcb_shm_attach_checked(conn, segment, static_cast<std::uint32_t>(id), 0)));
        // Both sides hold it now (or the server refused it): removal waits
        // for the last detach.
        shmctl(id, IPC_RMID, nullptr);
        if (error) {
            shmdt(mapped);
            usable = false; // a remote server cannot see our memory
            return false;
        }
        address = mapped;
        size = bytes;
        return true;
    }

    void detach()
    {
        if (!address) {
            return;
        }
        if (conn && !xcb_connection_has_error(conn)) {
            xcb_shm_detach(conn, segment);
            xcb_flush(conn);
        }
        shmdt(address);
        address = nullptr;
        size = 0;
    }

    xcb_connection_t* conn = nullptr;
    std::string display_name;
    xcb_window_t root = 0;
    bool usable = false;
    xcb_shm_seg_t segment = 0;
    void* address = nullptr;
    std::size_t size = 0;
};

ScreenGrabber::ScreenGrabber() : impl_(new Impl) {}

ScreenGrabber::~ScreenGrabber()
{
    delete impl_;
}

bool ScreenGrabber::grab(int x, int y, int width, int height, ScreenFrame& out)
{
    if (width <= 0 || height <= 0 || width > 0x7fff || height > 0x7fff || !impl_->connect()) {
        return false;
    }
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (!impl_->attach(bytes)) {
        return false;
    }
    const Reply<xcb_shm_get_image_reply_t> reply(xcb_shm_get_image_reply(
        impl_->conn,
        xcb_shm_get_image(impl_->conn, impl_->root, static_cast<std::int16_t>(x),
                          static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                          static_cast<std::uint16_t>(height), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP,
                          impl_->segment, 0),
        nullptr));
    if (!reply || reply->depth != 24 || reply->size < bytes) {
        return false;
    }
    out.pixels = static_cast<const std::uint32_t*>(impl_->address);
    out.width = width;
    out.height = height;
    out.bytes_per_line = width * 4;
    return true;
}

void ScreenGrabber::release()
{
    impl_->detach();
}

ScreenGrabber& ScreenGrabber::for_this_thread()
{
    thread_local ScreenGrabber grabber;
    return grabber;
}
