#pragma once

// The pages and dialogs of the window write console lines through the same
// function as the tracking session.
#include "ui/tracking/console.h"
