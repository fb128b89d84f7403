#pragma once

// The console line moved beside the tracking session, which writes most of them.
#include "ui/tracking/console.h"
