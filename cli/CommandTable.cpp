/*
 * Dispatches command words through a table of name and handler pairs, where the first entry with a
 * matching name wins. An entry with a null handler goes to a delegate. In dispatchCommand, that
 * delegate replaces the process with the painting program found beside the running executable,
 * passing the same arguments. Any exception is reported as "dorvik: ..." with status 2.
 */
#include "cli/CommandTable.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <new>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli/EmbedCommand.h"
#include "cli/ProjectCommands.h"
#include "cli/RunCommand.h"
#include "cli/SweepCommand.h"

namespace dorvik::cli {
namespace {

// Finds the running program's folder through the /proc/self/exe link. When reading the link fails,
// it falls back to the current directory, giving "./dorvik-paint".
std::string paintingProgramPath() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path folder = ec ? std::filesystem::path(".") : self.parent_path();
  return (folder / kPaintingProgramName).string();
}

// Returns only when the painting program could not be started.
int delegateToPaintingProgram(const std::string& command, int argc, char** argv) {
  const std::string path = paintingProgramPath();
  // The argument array is copied and its first entry is replaced by the program path. The array is
  // then null-terminated, as execv requires.
  std::vector<char*> arguments(argv, argv + argc);
  arguments[0] = const_cast<char*>(path.c_str());
  arguments.push_back(nullptr);
  // Both streams are flushed because execv discards this process's buffered output when it
  // succeeds.
  std::cout.flush();
  std::cerr.flush();
  execv(path.c_str(), arguments.data());
  // errno is saved at once, before stream output can change it. A missing program (ENOENT) is
  // reported as a build without Qt.
  const int reason = errno;
  if (reason == ENOENT) {
    std::cerr << "dorvik: " << command << " needs the Qt 6 build (this dorvik was built without it)\n";
  } else {
    std::cerr << "dorvik: cannot start " << path << ": " << std::strerror(reason) << "\n";
  }
  return 2;
}

}  // namespace

int dispatchWords(const std::vector<Command>& table, const std::vector<std::string>& words, const std::string& usage,
                  const DelegatedCommand& delegated) {
  try {
    if (words.empty()) {
      std::cerr << usage;
      return 2;
    }
    const std::string& command = words.front();
    if (command == "--help" || command == "-h" || command == "help") {
      std::cout << usage;
      return 0;
    }
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    for (const Command& entry : table) {
      if (command != entry.name) continue;
      return entry.handler ? entry.handler(rest) : delegated(command, rest);
    }
    std::cerr << "dorvik: unknown command " << command << "\n" << usage;
    return 2;
  } catch (const std::bad_alloc&) {
    std::cerr << "dorvik: out of memory\n";
  } catch (const std::exception& e) {
    std::cerr << "dorvik: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "dorvik: unexpected failure\n";
  }
  return 2;
}

int dispatchCommand(const std::vector<Command>& table, int argc, char** argv, const std::string& usage) {
  // Skips argv[0], the program name, when it is present.
  const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
  return dispatchWords(table, words, usage, [&](const std::string& command, const std::vector<std::string>&) {
    return delegateToPaintingProgram(command, argc, argv);
  });
}

const std::vector<Command>& dorvikCommands() {
  static const std::vector<Command> commands = {
      {"run", runRunCommand},     {"new", runNewCommand}, {"resave", runResaveCommand}, {"sweep", runSweepCommand},
      {"embed", runEmbedCommand}, {"plot", nullptr},      {"export", nullptr},          {"report", nullptr},
  };
  return commands;
}

}  // namespace dorvik::cli
