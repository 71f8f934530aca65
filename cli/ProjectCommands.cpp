#include "cli/ProjectCommands.h"

#include <cstdio>

int runNewCommand(const std::vector<std::string>&)
{
    std::fputs("not available\n", stderr);
    return 2;
}

int runResaveCommand(const std::vector<std::string>&)
{
    std::fputs("not available\n", stderr);
    return 2;
}
