#include "startup/app_entry.h"

int main(int argc, char** argv)
{
    return run_agent(argc, argv);
}
