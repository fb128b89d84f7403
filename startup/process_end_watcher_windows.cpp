#include "startup/process_end_watcher.h"

// The end of the logon session arrives as WM_ENDSESSION at the main window
// (and as Qt's own about-to-quit); there are no signals to watch.
ProcessEndWatcher::ProcessEndWatcher(QObject* parent) : QObject(parent) {}

ProcessEndWatcher::~ProcessEndWatcher() = default;

void ProcessEndWatcher::read_signal() {}
