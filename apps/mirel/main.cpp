#include <iostream>
#include <string>
#include <vector>

#include "commands.hpp"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);  // batch mode reads and writes at the library's pace
  std::cin.tie(nullptr);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const int status = mirel::app::run(arguments, std::cin, std::cout, std::cerr);
  std::cout.flush();
  return std::cout ? status : mirel::app::exit_io_failure;
}
