#pragma once

// Real input on the test's X display through the XTest extension; whatever is
// still held is released on destruction.
class XTestInput final {
public:
    XTestInput();
    ~XTestInput();
    XTestInput(const XTestInput&) = delete;
    XTestInput& operator=(const XTestInput&) = delete;

    bool ok() const { return display_ != nullptr; }

    void press_shift(bool down);
    void press_button(int button, bool down);
    void move_to(int x, int y);

private:
    void* display_ = nullptr;
    bool shift_down_ = false;
    int buttons_down_ = 0; // bit per button
};
