#include "startup/app_entry.h"
#include "ui/desktop/desktop_services.h"

int main(int argc, char** argv)
{
    desktop().end_process(run_agent(argc, argv));
}
