// coordcalc-adapt: adapts whole layout files to another screen resolution
// with the calculator's arithmetic.
#include <iostream>
#include <string_view>
#include <vector>

#include "adapt/job.h"
#include "adapt/options.h"
#include "layout/adapter.h"

namespace {

constexpr std::string_view kHelp =
    "Adapts X-Ray layout files (*.xml) from one screen resolution to another with the\n"
    "arithmetic of «Калькулятор координат и длин». Only the digits of the changed numbers\n"
    "are rewritten; every other byte stays as it is.\n"
    "\n"
    "  --from WxH         original resolution (default 1024x768)\n"
    "  --to WxH           new resolution\n"
    "  --kind K           xy (default): x, y, width, height by the columns X and Y;\n"
    "                     x(y): x and width by X(y); y(x): y and height by Y(x)\n"
    "  --exact-factors    W1/W0 and H1/H0 as they are, not as shown (three decimals)\n"
    "  --suffix S         write NAME<S>.xml beside NAME.xml (default _16)\n"
    "  --out DIR          write into DIR, keeping the relative paths\n"
    "  --in-place         replace the files themselves\n"
    "  --overwrite        replace existing outputs (the old file is kept as NAME.bak)\n"
    "  --dry-run          write nothing; say what would be done\n"
    "  --role PATH=ROLE   treat the element at PATH (such as w/main_wnd/frame) and\n"
    "                     everything under it as coordinate, length or unchanged\n"
    "  --report FILE.csv  also write every change and warning as CSV\n"
    "  --picture DIR      also draw each file before and after as DIR/NAME.svg\n"
    "                     (written with --dry-run too)\n"
    "  --help, --version\n"
    "\n"
    "PATH is a file or a folder (its *.xml files, recursively, without textures_descr\n"
    "folders and without files already ending with the suffix).\n"
    "Exit status: 0 done and clean, 1 done with warnings, 2 errors.\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const adapt::Parsed parsed = adapt::ParseOptions(arguments);
  if (std::holds_alternative<adapt::ShowHelp>(parsed)) {
    std::cout << adapt::kUsage << '\n' << kHelp;
    return adapt::kClean;
  }
  if (std::holds_alternative<adapt::ShowVersion>(parsed)) {
    std::cout << "coordcalc-adapt " << COORDCALC_VERSION << '\n';
    return adapt::kClean;
  }
  if (const auto* bad = std::get_if<adapt::BadOptions>(&parsed)) {
    std::cerr << "coordcalc-adapt: " << bad->message << '\n' << adapt::kUsage;
    return adapt::kErrors;
  }
  const auto& options = std::get<adapt::Options>(parsed);
  if (const std::string problem = layout::ProblemWith(options.settings); !problem.empty()) {
    std::cerr << "coordcalc-adapt: " << problem << '\n' << adapt::kUsage;
    return adapt::kErrors;
  }
  std::ios::sync_with_stdio(false);
  return adapt::Run(options, std::cout, std::cerr);
}
