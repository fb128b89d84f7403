#pragma once

// Loads and initialises the components used after sign-in (the SQLite
// library, the image format plugins, the time-zone data, the font matching
// of the main window's texts) so that their first use is quick. Changes
// nothing that any other part reads; failures are ignored.
void warm_up_components();

// After 500 ms on the calling thread's event loop, runs warm_up_components()
// on a detached background thread that nothing waits for and that does not
// keep the process alive.
void schedule_warm_up();
