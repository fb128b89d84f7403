#include "startup/app_entry.h"
#include "startup/platform_startup.h"

int main(int argc, char** argv)
{
    end_process(run_agent(argc, argv));
}
