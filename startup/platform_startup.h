#pragma once

// The few start-up steps that differ per operating system (one source file
// per system, chosen by CMake). Every failure is ignored.

// Before the application object exists: on a Wayland session with XWayland
// the window runs through XWayland, where the window handling works; a
// QT_QPA_PLATFORM set by the user is kept. Nothing elsewhere.
void choose_window_system();

// Before any thread starts: keeps the heap's resident memory small (Linux:
// one malloc arena shared by all threads). Nothing elsewhere.
void reduce_memory_footprint();

// Sets the process's taskbar identity (Windows AppUserModelID); nothing elsewhere.
void set_taskbar_identity();

// Prepares the calling background thread for the platform's component
// libraries (COM on Windows). True when leave_background_thread() must undo it.
bool enter_background_thread();
void leave_background_thread();

// Files the process creates from now on are its owner's only (umask 077 on
// Linux). On Windows the data folder under LOCALAPPDATA is per-user already.
void keep_new_files_private();

// Ends the process with `code` once the agent has shut down (the quit handler
// has run, the window and the store are gone). On Windows the C++ runtime's
// static destructors are skipped: with the mingw-w64 runtime the process was
// seen to hang in one of them (pthread_key_delete, under Wine); everything the
// agent keeps is written by then. Elsewhere the normal exit.
[[noreturn]] void end_process(int code);
