#include "cli/CommandTable.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace dorvik::cli {
namespace {

std::string paintingProgramPath() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path folder = ec ? std::filesystem::path(".") : self.parent_path();
  return (folder / kPaintingProgramName).string();
}

// Returns only when the painting program could not be started.
int delegateToPaintingProgram(const std::string& command, int argc, char** argv) {
  const std::string path = paintingProgramPath();
  std::vector<char*> arguments(argv, argv + argc);
  arguments[0] = const_cast<char*>(path.c_str());
  arguments.push_back(nullptr);
  std::cout.flush();
  std::cerr.flush();
  execv(path.c_str(), arguments.data());
  const int reason = errno;
  if (reason == ENOENT) {
    std::cerr << "dorvik: " << command << " needs the Qt 6 build (this dorvik was built without it)\n";
  } else {
    std::cerr << "dorvik: cannot start " << path << ": " << std::strerror(reason) << "\n";
  }
  return 2;
}

}  // namespace

int dispatchCommand(const std::vector<Command>& table, int argc, char** argv, const std::string& usage) {
  try {
    if (argc < 2) {
      std::cerr << usage;
      return 2;
    }
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
      std::cout << usage;
      return 0;
    }
    for (const Command& entry : table) {
      if (command != entry.name) continue;
      if (!entry.handler) return delegateToPaintingProgram(command, argc, argv);
      return entry.handler(std::vector<std::string>(argv + 2, argv + argc));
    }
    std::cerr << "dorvik: unknown command " << command << "\n" << usage;
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "dorvik: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace dorvik::cli
