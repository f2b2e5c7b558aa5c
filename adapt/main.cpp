// coordcalc-adapt: adapts whole layout files to another screen resolution
// with the calculator's arithmetic.
#include <iostream>
#include <string_view>
#include <vector>

#include "adapt/job.h"
#include "adapt/options.h"
#include "layout/adapter.h"

namespace {

// Printed after kUsage, which gives the short form. The limits, exit codes and engine rules are
// plain text here and must be kept in step with the code by hand: a changed kLargestFile would
// alter the refusal's message but not the 64 MiB below. The adjoining literals are joined into
// one, so each line needs its own \n. The percentages for --to are ratios of shapes: 16:10 over
// 16:9 is 1.6 / 1.778 = 0.90, hence 10 % narrower, and 16:9 over 5:3 is 1.778 / 1.667 = 1.07,
// hence 7 % wider.
constexpr std::string_view kHelp =
    "Adapts X-Ray layout files (*.xml) from one screen resolution to another with the\n"
    "arithmetic of «Калькулятор координат и длин». Only the digits of the changed numbers\n"
    "are rewritten; every other byte stays as it is.\n"
    "\n"
    "  --from WxH         the screen the files were made for (default 1024x768)\n"
    "  --to WxH|SHAPE     new resolution, or a shape: 5:3, 16:10, 16:9, 21:9, 32:9\n"
    "                     (1280x768, 1920x1200, 1920x1080, 2560x1080, 5120x1440).\n"
    "                     Every engine loads one NAME_16.xml on 16:10 and 16:9: made\n"
    "                     for 16:9 it is 10 % narrower than meant on 16:10, made for\n"
    "                     16:10 11 % wider on 16:9; the first game's makers chose 5:3,\n"
    "                     between the two (7 % wider on 16:9, 4 % narrower on 16:10)\n"
    "  --kind K           x(y) (default): x and width by the column X(y), y and height\n"
    "                     kept, as the game's canvas is 768 high at every resolution;\n"
    "                     xy: all four by the columns X and Y; y(x): y and height by Y(x)\n"
    "                     (a kind that changes heights is warned about)\n"
    "  --exact-factors    W1/W0 and H1/H0 as they are, not as shown (three decimals)\n"
    "  --engine E         the engine the mod runs on: stock (default), openxray,\n"
    "                     ixray, ogsr or anomaly; it decides the outputs' names (below)\n"
    "                     and what is kept: ogsr, as_is=\"1\" sizes and auto_kx=\"1\"\n"
    "                     widths; openxray, x under alignment=\"r\" and y under \"b\";\n"
    "                     ixray warns of a value without quotes, which it refuses\n"
    "  --out DIR          write into DIR, keeping the relative paths\n"
    "  --in-place         replace the files themselves (each kept as NAME.bak), and\n"
    "                     list them with their digests in .coordcalc-adapt.record in the\n"
    "                     folder: a later run refuses them rather than adapt them twice\n"
    "  --suffix S         name the outputs NAME<S>.xml instead\n"
    "  --overwrite        replace existing outputs (the old file is kept as NAME.bak)\n"
    "  --dry-run          write no layout file (the report still); say what would be done\n"
    "  --role [FILE:]PATH=ANCHOR\n"
    "                     anchor the element at PATH (such as w/main_wnd/frame), in\n"
    "                     every file or in FILE only: left, centre or right move it\n"
    "                     as a whole, what is inside it scaled; scaled or kept hold\n"
    "                     for everything under it\n"
    "  --roles FILE       read such anchors from FILE, one a line, # for comments\n"
    "  --like STOCK       learn from the game's stock UI folder: its NAME.xml /\n"
    "                     NAME_16.xml pairs show how the makers adapted each element\n"
    "  --stretch          add stretch=\"1\" where a scaled element draws a texture\n"
    "  --report FILE.csv  also write every change and warning as CSV\n"
    "  --picture DIR      also draw each file before and after as DIR/NAME.svg\n"
    "                     (written with --dry-run too)\n"
    "  --help, --version\n"
    "\n"
    "Without --role, each element is anchored as the game's makers anchored theirs:\n"
    "nested ones scaled, full-screen wrappers and full-width bars kept, the rest from\n"
    "the left, centred or from the right by where its centre lies; what lies on a\n"
    "window's picture goes with that picture, and a window that comes apart anyway\n"
    "is a warning.\n"
    "Outputs are named for the screen, beside the files and with --out: NAME_16.xml for\n"
    "a screen wider than 4:3 (the file the game loads there), and with --out NAME.xml for\n"
    "another; beside the files, a screen not wider than 4:3 is refused. A NAME_16.xml\n"
    "that would equal NAME.xml is not written: the game falls back to NAME.xml itself.\n"
    "An existing output is left alone (the makers' own NAME_16.xml too).\n"
    "Above 2.0 (ogsr) or 1.8 (anomaly: 21:9, 32:9, not 16:9) the engine loads\n"
    "NAME_21.xml, and anomaly without it NAME.xml, the 4:3 file: outputs are then\n"
    "NAME_21.xml, the NAME_16.xml beside the source carried on at the factor of 16:9\n"
    "against the screen by each element's anchor (as NAME_16.xml was made of\n"
    "NAME.xml, else the rules), y and heights kept; without NAME_16.xml, NAME.xml by\n"
    "the rules. One the engine would load anyway (equal to NAME_16.xml on ogsr, to\n"
    "NAME.xml on anomaly) is not written. stock, openxray and ixray load NAME_16.xml\n"
    "on every screen wider than 4:3.\n"
    "\n"
    "PATH is a file or a folder (its *.xml files, recursively, without textures_descr\n"
    "folders and without adapted files: NAME_16.xml, NAME_21.xml, NAME<S>.xml). An\n"
    "adapted file named alone is adapted only with --from, the screen it was made\n"
    "for. A file nested deeper than 256 elements or larger than 64 MiB is refused.\n"
    "Exit status: 0 done and clean, 1 done with warnings, 2 errors.\n";

}  // namespace

// Parses the arguments, checks the settings and hands over to adapt::Run. The early returns use
// the exit codes of adapt/job.h, so scripts see the same meanings whether or not a run took place.
int main(int argc, char** argv) {
  // Skips the program's name. The views point into argv, which lasts as long as the program, so
  // they stay valid throughout parsing.
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const adapt::Parsed parsed = adapt::ParseOptions(arguments);
  // Help that was asked for is a success: it goes to standard output and can be piped. Usage
  // printed because of a mistake goes to standard error below, with kErrors.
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
  // The other outcomes have returned by now. Should Parsed gain another alternative, it needs a
  // branch above, or std::get throws std::bad_variant_access here.
  const auto& options = std::get<adapt::Options>(parsed);
  // ParseOptions judges the arguments as text and how they combine; this asks the layout library
  // about the finished settings. An empty string means there is no objection. It comes before Run,
  // so settings that are turned down stop the program before a source is looked for.
  if (const std::string problem = layout::ProblemWith(options.settings); !problem.empty()) {
    std::cerr << "coordcalc-adapt: " << problem << '\n' << adapt::kUsage;
    return adapt::kErrors;
  }
  // The call belongs before the first output, as its effect after that is up to the
  // implementation. The branches above that print also return, so nothing has been written on this
  // path. From here on, output through C stdio would no longer keep its order with std::cout and
  // std::cerr.
  std::ios::sync_with_stdio(false);
  // The run's own result becomes the exit status: 0, 1 or 2 as the last line of the help lists
  // them.
  return adapt::Run(options, std::cout, std::cerr);
}
