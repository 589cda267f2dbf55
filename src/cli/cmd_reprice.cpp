/*
 * Implements `zor reprice`, which checks a saved quotation file against the data set's current
 * catalog. It loads the quote, loads a TDataContainer, and stops if the data set has any load
 * error or an empty catalog. It then builds a TRepriceReport with CompareWithCatalog from the
 * container's price sources. That one report feeds both printers: printTable gives padded columns
 * with notes, and printJson gives every price field of the reported lines. With --out, current
 * prices are applied to the loaded quote before it is saved, and the exit code is kChanged
 * whenever the report has any reported line.
 */
#include <memory>
#include <string>
#include <vector>

#include "catalog/money.h"
#include "cli/command.h"
#include "cli/commands_list.h"
#include "cli/json_text.h"
#include "cli/table_text.h"
#include "persist/app_dir.h"
#include "quote/quotation_file.h"
#include "quote/quote_reprice.h"
#include "shell/core/data_container.h"
#include "shell/core/price_sources.h"

namespace zor::cli {

namespace {

/// A difference of money: "+450.00", "-90.00", "0.00".
std::string differenceText(double d) {
  // An exact zero gets no sign; any other value is written as a sign plus the magnitude.
  if (d == 0) return MoneyText(0);
  // The sign is added here and MoneyText only ever gets the magnitude, so d = -90 becomes "-"
  // followed by MoneyText(90).
  return (d > 0 ? "+" : "-") + MoneyText(d > 0 ? d : -d);
}

/// What the table says of a line beside its prices.
std::string noteOf(const TRepriceLine& l) {
  // Notes are collected first so they can be joined with "; ". A line with none yields an empty
  // string, which printTable then leaves off the row.
  std::vector<std::string> notes;
  if (l.NotInCatalog()) notes.emplace_back("not in the catalog, kept at its stored price");
  // Cable lines also show the per-foot change, but only when the old and new per-foot prices
  // differ.
  if (l.IsCable && l.NewPerFoot != l.OldPerFoot)
    notes.push_back("per foot " + MoneyText(l.OldPerFoot) + " -> " + MoneyText(l.NewPerFoot));
  if (!l.AvailCode.empty()) notes.push_back("availability code " + l.AvailCode);
  if (l.Option) notes.emplace_back("option");
  std::string text;
  // The separator goes before every note except the first: {"option"} gives "option", and two
  // notes give "a; b".
  for (const std::string& n : notes) text += (text.empty() ? "" : "; ") + n;
  return text;
}

// The catalog test comes first, so a part missing from the catalog is reported as "not in catalog"
// whatever Changed() would say.
const char* statusOf(const TRepriceLine& l) {
  if (l.NotInCatalog()) return "not in catalog";
  return l.Changed() ? "changed" : "unchanged";
}

// Works in two passes: it first builds every row and measures the widest text of each column, then
// prints.
void printTable(std::ostream& out, const TLOMQuoteList& quote, const TRepriceReport& report) {
  struct Row {
    std::string part, desc, qty, oldNet, newNet, diff, note;
  };
  std::vector<Row> rows;
  // Each width starts at its heading's length ("Part No" 7, "Description" 11, "Qty" 3, "Old net"
  // 7, "New net" 7, "Difference" 10), so the heading row always fits its columns.
  std::size_t wPart = 7, wDesc = 11, wQty = 3, wOld = 7, wNew = 7, wDiff = 10;
  for (const TRepriceLine& l : report.Lines) {
    // Only lines the report marks as reported get a row; the JSON output skips the same lines.
    if (!l.Reported()) continue;
    rows.push_back({l.PartNo, l.Desc, std::to_string(l.Quantity), MoneyText(l.OldNet),
                    MoneyText(l.NewNet), differenceText(l.NewNet - l.OldNet), noteOf(l)});
    const Row& r = rows.back();
    wPart = std::max(wPart, textWidth(r.part));
    wDesc = std::max(wDesc, textWidth(r.desc));
    wQty = std::max(wQty, textWidth(r.qty));
    wOld = std::max(wOld, textWidth(r.oldNet));
    wNew = std::max(wNew, textWidth(r.newNet));
    wDiff = std::max(wDiff, textWidth(r.diff));
  }
  // Text columns are left-aligned and numbers right-aligned. The note column has no width and is
  // appended only when non-empty, so rows without notes carry no trailing spaces.
  const auto row = [&](const Row& r) {
    std::string s = "  " + padRight(r.part, wPart) + "  " + padRight(r.desc, wDesc) + "  " +
                    padLeft(r.qty, wQty) + "  " + padLeft(r.oldNet, wOld) + "  " +
                    padLeft(r.newNet, wNew) + "  " + padLeft(r.diff, wDiff);
    if (!r.note.empty()) s += "  " + r.note;
    out << s << "\n";
  };
  if (!quote.Description.empty()) out << quote.Description << "\n";
  out << "Prices in " << CurrencyLongName(quote.CurrencyType) << ", net per unit\n";
  // When no line is reported, the blank line and heading row are skipped and only the totals
  // follow.
  if (!rows.empty()) {
    out << "\n";
    row({"Part No", "Description", "Qty", "Old net", "New net", "Difference", ""});
    for (const Row& r : rows) row(r);
  }
  const std::string before = MoneyText(report.TotalBefore), after = MoneyText(report.TotalAfter);
  // Both totals are padded to the wider of the two so their right edges line up; for texts 6 and 7
  // characters long, w = 7.
  const std::size_t w = std::max(textWidth(before), textWidth(after));
  out << "\nTotal before  " << padLeft(before, w) << "\nTotal after   " << padLeft(after, w) << "\n"
      << DescribeReport(report) << "\n";
}

// Numbers go through numberText (full precision, null when not finite) rather than MoneyText. The
// three counts come from the report's own counting methods, not from the lines written below.
void printJson(std::ostream& out, const TLOMQuoteList& quote, const TRepriceReport& report) {
  auto b = [](bool v) { return v ? "true" : "false"; };
  out << "{\n  \"description\": " << jsonString(quote.Description) << ",\n  \"currency\": "
      << jsonString(TypeOf<TCurrencyType>::get().enumName(quote.CurrencyType))
      << ",\n  \"totalBefore\": " << numberText(report.TotalBefore)
      << ",\n  \"totalAfter\": " << numberText(report.TotalAfter)
      << ",\n  \"changed\": " << report.ChangedCount()
      << ",\n  \"notInCatalog\": " << report.NotInCatalogCount()
      << ",\n  \"availabilityCodes\": " << report.AvailabilityCount() << ",\n  \"lines\": [";
  // first picks the separator before each object and decides the closing form: an empty array
  // closes as "[]" on the same line.
  bool first = true;
  for (const TRepriceLine& l : report.Lines) {
    if (!l.Reported()) continue;
    out << (first ? "\n    " : ",\n    ") << "{\"Index\": " << l.Index
        << ", \"PartNo\": " << jsonString(l.PartNo) << ", \"Desc\": " << jsonString(l.Desc)
        << ", \"Status\": " << jsonString(statusOf(l))
        << ", \"AvailCode\": " << jsonString(l.AvailCode) << ", \"Quantity\": " << l.Quantity
        << ", \"Option\": " << b(l.Option) << ", \"IsCable\": " << b(l.IsCable)
        << ", \"Discount\": " << numberText(l.Discount)
        << ", \"OldList\": " << numberText(l.OldList) << ", \"NewList\": " << numberText(l.NewList)
        << ", \"OldPerFoot\": " << numberText(l.OldPerFoot)
        << ", \"NewPerFoot\": " << numberText(l.NewPerFoot)
        << ", \"OldNet\": " << numberText(l.OldNet) << ", \"NewNet\": " << numberText(l.NewNet)
        << ", \"OldExtended\": " << numberText(l.OldExtended)
        << ", \"NewExtended\": " << numberText(l.NewExtended) << "}";
    first = false;
  }
  out << (first ? "]\n}\n" : "\n  ]\n}\n");
}

/// `zor reprice`: a saved quote against today's catalog.
class RepriceCommand : public Command {
public:
  std::string name() const override { return "reprice"; }
  std::string summary() const override { return "compare a saved quote with today's catalog"; }
  std::string usage() const override {
    return "usage: zor reprice QUOTE.vqf [--json] [--out NEW.vqf]\n\n"
           "Compares every line of the quotation file with the catalog (and the additional\n"
           "charges) of the data set and lists the lines whose price changed, the parts not in\n"
           "the catalog (they keep their stored price) and, when the availability\n"
           "table is switched on, the parts it gives an availability code; then the quote's\n"
           "total before and after. Each line keeps its own discount. The quote file is not\n"
           "changed.\n\n"
           "  --json           print {\"description\", \"currency\", \"totalBefore\", \"totalAfter\",\n"
           "                   \"changed\", \"notInCatalog\", \"availabilityCodes\", \"lines\":\n"
           "                   [{\"Index\", \"PartNo\", \"Desc\", \"Status\", \"AvailCode\", \"Quantity\",\n"
           "                   \"Option\", \"IsCable\", \"Discount\", \"OldList\", \"NewList\",\n"
           "                   \"OldPerFoot\", \"NewPerFoot\", \"OldNet\", \"NewNet\",\n"
           "                   \"OldExtended\", \"NewExtended\"}]}; Status is \"changed\",\n"
           "                   \"unchanged\" or \"not in catalog\"; numbers in full precision\n"
           "  --out NEW.vqf    write the quote with every changed price taken to NEW.vqf\n"
           "                   (replaced atomically; it may name QUOTE.vqf itself)\n\n"
           "Exit status: 0 nothing changed, 4 a price changed or a part is not in the catalog or\n"
           "has an availability code, 1 the quote or the data set unreadable or --out unwritable,\n"
           "2 usage error.\n";
  }

  // The first argument not starting with '-' is the quote file. A second such argument, an empty
  // argument or an unknown option is a usage error. --out takes the next argument whatever it
  // looks like.
  int run(Context& ctx, const std::vector<std::string>& args) override {
    std::string quoteFile, outFile;
    bool json = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string& a = args[i];
      if (a == "--json") {
        json = true;
      } else if (a == "--out") {
        // Checked before ++i so that reading the file name never goes past the end of args.
        if (i + 1 >= args.size()) throw CliError(kUsage, "--out needs a file name");
        outFile = args[++i];
      } else if (!a.empty() && a[0] != '-' && quoteFile.empty()) {
        quoteFile = a;
      } else {
        throw CliError(kUsage, "unexpected argument '" + a + "' (see zor reprice --help)");
      }
    }
    if (quoteFile.empty())
      throw CliError(kUsage, "reprice needs a quotation file (see zor reprice --help)");

    // A failed load becomes exit 1, and the file name is added unless the message already contains
    // it.
    TLOMQuoteList quote;
    try {
      LoadQuotation(quote, quoteFile);
    } catch (const std::exception& e) {
      throw CliError(kFailure, namingFile(quoteFile, e.what()));
    }
    // The data set loads when the container is constructed. Warnings go to stderr without stopping
    // the command, but any load error stops it and only the first error is quoted.
    const auto data = std::make_unique<TDataContainer>();
    const TStringList& warnings = data->Warnings();
    for (int i = 0; i < warnings.Count(); ++i)
      ctx.err << "zor: warning: " << warnings.Strings(i) << "\n";
    const TStringList& errors = data->Errors();
    if (errors.Count() > 0)
      throw CliError(kFailure, "the data set has " + std::to_string(errors.Count()) +
                                   " load error(s) (zor check-data lists them); the first: " +
                                   errors.Strings(0));
    // Without a catalog every part would read as gone: most likely --app-dir names the wrong
    // folder.
    if (data->LOMNodeData1.PartList().Count() == 0)
      throw CliError(kFailure,
                     "no catalog in the data set of " + applicationDir() + " (zor check-data)");

    // The same price sources feed both the comparison and ApplyCurrentPrices, so the prices saved
    // with --out match those reported.
    const TPriceSources sources = PriceSourcesOf(*data);
    // The report is built before the quote is changed, so the printed old values and totals
    // describe the file as it was loaded.
    const TRepriceReport report = CompareWithCatalog(quote, sources);
    if (!outFile.empty()) {
      // Holds the indices 0..n-1 of all report lines, so every line is passed to
      // ApplyCurrentPrices, not only the changed ones.
      std::vector<int> all(report.Lines.size());
      for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
      ApplyCurrentPrices(quote, sources, all);
      try {
        SaveQuotation(quote, outFile);
      } catch (const std::exception& e) {
        throw CliError(kFailure, namingFile(outFile, e.what()));
      }
    }
    // Printing comes after saving, so a failed --out write exits 1 with nothing written to stdout.
    if (json) printJson(ctx.out, quote, report);
    else printTable(ctx.out, quote, report);
    // Exit 4 whenever any line is reported, whether or not --out has already rewritten the prices.
    return report.AnyReported() ? kChanged : kOk;
  }
};

}  // namespace

// Factory that makeCommands calls to register this subcommand.
std::unique_ptr<Command> makeRepriceCommand() { return std::make_unique<RepriceCommand>(); }

}  // namespace zor::cli
