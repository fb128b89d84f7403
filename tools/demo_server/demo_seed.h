#pragma once

#include "tools/fake_odoo/fake_odoo_server.h"

// The demo data: the user demo / demo and a few projects with tasks.
namespace demo_seed {

inline constexpr const char* login = "demo";
inline constexpr const char* password = "demo";

// Adds the demo user, projects and tasks (same ids on every start).
void populate(FakeOdooServer& server);

} // namespace demo_seed
