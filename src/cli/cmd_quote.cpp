/*
 * Implements `zor quote`, which builds a planner's quote, can save the planner and the quote to
 * files, and prints the quote as a table, JSON or CSV. After the options are read, PlannerSession
 * prepares the planner and BuildQuote fills the session's quote list. SummarizeQuote then orders
 * the entries into groups with totals. linesOf copies each entry of that summary into a Line, and
 * all three printers read these Lines, so every form shows the same entries in the same order.
 */
#include <algorithm>

#include "catalog/money.h"
#include "cli/command.h"
#include "cli/commands_list.h"
#include "cli/json_text.h"
#include "cli/planner_session.h"
#include "cli/table_text.h"
#include "planner/planner_controller.h"
#include "quote/list_dataset.h"
#include "quote/quote_list.h"
#include "quote/quote_summary.h"

namespace zor::cli {

namespace {

/// A CSV field, quoted when it holds a separator, a quote or a line break (RFC 4180).
std::string csvField(const std::string& s) {
  // A field without a comma, quote, CR or LF passes as it is; otherwise it is wrapped in quotes
  // with each quote doubled, so a"b becomes "a""b".
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

/// One quote line as every output form reads it.
struct Line {
  std::string partNo, desc, group;
  int quantity = 0;
  bool option = false, main = false, isCable = false;
  int cableLength = 0;
  double discount = 0, price = 0, total = 0, extended = 0;
};

std::vector<Line> linesOf(const TLOMQuoteList& quote) {
  std::vector<Line> lines;
  for (int i = 0; i < quote.Count(); ++i) {
    const TLOMQuoteEntry& e = *quote.Item(i);
    // Each entry's values are read once here, so the printers never go back to the quote list.
    lines.push_back({e.GetPartNo(), std::string(e.Desc()), e.Group(), e.Quantity(), e.FOption, e.FMain, e.FIsCable,
                     e.FCableLength, e.Discount(), e.GetPrice(), e.GetTotal(), e.Extended()});
  }
  return lines;
}

void printJson(std::ostream& out, const TLOMQuoteList& quote, const std::vector<Line>& lines, double total) {
  // The total comes from the summary's GrandTotal; it is not summed from the lines here.
  out << "{\n  \"description\": " << jsonString(quote.Description) << ",\n  \"currency\": "
      << jsonString(TypeOf<TCurrencyType>::get().enumName(quote.CurrencyType)) << ",\n  \"total\": "
      << numberText(total) << ",\n  \"entries\": [";
  auto b = [](bool v) { return v ? "true" : "false"; };
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    // The first entry opens with a newline and every later one with a comma, so the array has no
    // trailing comma.
    out << (i ? ",\n    " : "\n    ") << "{\"PartNo\": " << jsonString(l.partNo)
        << ", \"Desc\": " << jsonString(l.desc) << ", \"Group\": " << jsonString(l.group)
        << ", \"Quantity\": " << l.quantity << ", \"Option\": " << b(l.option)
        << ", \"Main\": " << b(l.main) << ", \"IsCable\": " << b(l.isCable)
        << ", \"CableLength\": " << l.cableLength << ", \"Discount\": " << numberText(l.discount)
        << ", \"Price\": " << numberText(l.price) << ", \"Total\": " << numberText(l.total)
        << ", \"Extended\": " << numberText(l.extended) << "}";
  }
  // An empty quote closes as "entries": [] on the same line.
  out << (lines.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

void printCsv(std::ostream& out, const std::vector<Line>& lines) {
  // CRLF line ends follow RFC 4180, and the header names match the JSON keys.
  out << "PartNo,Desc,Group,Quantity,Option,Main,IsCable,CableLength,Discount,Price,Total,Extended\r\n";
  auto b = [](bool v) { return v ? "true" : "false"; };
  for (const Line& l : lines)
    out << csvField(l.partNo) << ',' << csvField(l.desc) << ',' << csvField(l.group) << ','
        << l.quantity << ',' << b(l.option) << ',' << b(l.main) << ',' << b(l.isCable) << ','
        << l.cableLength << ',' << numberText(l.discount) << ',' << numberText(l.price) << ','
        << numberText(l.total) << ',' << numberText(l.extended) << "\r\n";
}

/// The quote as a table: a heading per group, one row per entry, the group's total below it
/// and the grand total at the end; money in the program's money text.
void printTable(std::ostream& out, const TQuoteSummary& summary, const std::vector<Line>& lines) {
  const TLOMQuoteList& quote = *summary.Lines;
  const double total = summary.GrandTotal;
  struct Row {
    std::string part, desc, qty, price, extended, note;
  };
  std::vector<Row> rows;
  // The starting widths are the lengths of the headings "Part No", "Description", "Qty", "Price"
  // and "Extended", so no column is narrower than its heading.
  size_t wPart = 7, wDesc = 11, wQty = 3, wPrice = 5, wExt = 8;
  for (const Line& l : lines) {
    rows.push_back({l.partNo, l.desc, std::to_string(l.quantity), MoneyText(l.price),
                    MoneyText(l.extended), l.option ? "option" : ""});
    const Row& r = rows.back();
    wPart = std::max(wPart, textWidth(r.part));
    wDesc = std::max(wDesc, textWidth(r.desc));
    wQty = std::max(wQty, textWidth(r.qty));
    wPrice = std::max(wPrice, textWidth(r.price));
    wExt = std::max(wExt, textWidth(r.extended));
  }
  const std::string totalText = MoneyText(total);
  // The grand total is printed in the Extended column, so its text can widen that column too.
  wExt = std::max(wExt, textWidth(totalText));
  auto row = [&](const std::string& part, const std::string& desc, const std::string& qty,
                 const std::string& price, const std::string& ext, const std::string& note) {
    std::string s = "  " + padRight(part, wPart) + "  " + padRight(desc, wDesc) + "  " +
                    padLeft(qty, wQty) + "  " + padLeft(price, wPrice) + "  " + padLeft(ext, wExt);
    if (!note.empty()) s += "  " + note;
    out << s << "\n";
  };
  // There are five columns with a two-space gap before each; with the starting widths 7+11+3+5+8,
  // the line is 34 + 10 = 44 wide.
  const size_t lineWidth = 2 + wPart + 2 + wDesc + 2 + wQty + 2 + wPrice + 2 + wExt;
  auto totalLine = [&](const std::string& label, double value) {
    const std::string v = MoneyText(value);
    // The label is padded so the value ends where the Extended column ends: an 8-character value
    // on a 44-wide line gets a 36-wide label.
    out << padRight(label, lineWidth - textWidth(v)) << v << "\n";
  };
  if (!quote.Description.empty()) out << quote.Description << "\n";
  out << "Prices in " << CurrencyLongName(quote.CurrencyType) << "\n";
  if (lines.empty()) out << "\n(no entries)\n";
  for (const TQuoteGroupTotal& g : summary.Groups) {
    out << "\n" << g.Group << "\n";
    row("Part No", "Description", "Qty", "Price", "Extended", "");
    // g.First and g.Count index into rows, which follow summary.Lines, the list the groups were
    // built over.
    for (int i = g.First; i < g.First + g.Count; ++i) {
      const Row& r = rows[static_cast<size_t>(i)];
      row(r.part, r.desc, r.qty, r.price, r.extended, r.note);
    }
    // A total of 0.00 under a run of priced options would read as if they were free: options
    // get a line of their own that says they are left out of the total.
    int options = 0;
    for (int i = g.First; i < g.First + g.Count; ++i) options += lines[static_cast<size_t>(i)].option ? 1 : 0;
    // A group of 3 entries with 1 option prints its total and then an options line. A group made
    // only of options prints just "<group> total (not included in Total)".
    if (options < g.Count) totalLine("  " + g.Group + " total", g.Total);
    if (options > 0)
      totalLine("  " + g.Group + (options < g.Count ? " options" : " total") + " (not included in Total)",
                g.OptionTotal);
  }
  out << "\n";
  totalLine("Total", total);
}

/// `zor quote`: builds the quote of a planner and prints it.
class QuoteCommand : public Command {
public:
  std::string name() const override { return "quote"; }
  std::string summary() const override { return "build a planner's quote and print it"; }
  std::string usage() const override {
    return std::string(
               "usage: zor quote [--planner F.zpf] [--set P=TEXT]... [--json | --csv]\n"
               "                 [--vqf OUT.vqf] [--zpf OUT.zpf]\n\n"
               "Builds the quote of the planner (after the --set writes) from the catalog, as the\n"
               "wizard's Finish does, and prints it: a table with a heading and total per group and\n"
               "the grand total (options are listed, not counted), or JSON, or CSV.\n\n") +
           PlannerOptions::Help() +
           "  --json           print {\"description\", \"currency\", \"total\", \"entries\": [{\"PartNo\",\n"
           "                   \"Desc\", \"Group\", \"Quantity\", \"Option\", \"Main\", \"IsCable\",\n"
           "                   \"CableLength\", \"Discount\", \"Price\", \"Total\", \"Extended\"}]};\n"
           "                   numbers in full precision\n"
           "  --csv            print the entries as CSV with a header line (RFC 4180)\n"
           "  --vqf OUT.vqf    also save the quote as a quotation file\n"
           "  --zpf OUT.zpf    also save the planner as a planner file\n"
           "Files are written as named and replaced atomically.\n\n"
           "Exit status: 0 done, 1 data set or a file unreadable or unwritable, 2 usage error or\n"
           "a refused --set.\n";
  }

  int run(Context& ctx, const std::vector<std::string>& args) override {
    PlannerOptions options;
    enum { table, json, csv } form = table;
    std::string vqf, zpf;
    for (size_t i = 0; i < args.size(); ++i) {
      if (options.take(args, i)) continue;
      const std::string& a = args[i];
      if (a == "--json" || a == "--csv") {
        // A second form flag is refused even when it repeats the first, as in "--json --json".
        if (form != table) throw CliError(kUsage, "--json and --csv exclude each other");
        form = a == "--json" ? json : csv;
      } else if (a == "--vqf" || a == "--zpf") {
        if (i + 1 >= args.size()) throw CliError(kUsage, a + " needs a file name");
        (a == "--vqf" ? vqf : zpf) = args[++i];
      } else {
        throw CliError(kUsage, "unexpected argument '" + a + "' (see zor quote --help)");
      }
    }
    PlannerSession session(options, ctx.err);
    // The quote is built before either file is written, so a --vqf file holds this build.
    session.Planner().BuildQuote();
    const TLOMQuoteList& quote = session.Quote().QuoteList();
    // The planner file is written before the quotation file. A failure in either throws before
    // anything is printed, and a planner file already written stays.
    if (!zpf.empty()) {
      try {
        session.Planner().SaveToFile(zpf);
      } catch (const std::exception& e) {
        throw CliError(kFailure, namingFile(zpf, e.what()));
      }
    }
    if (!vqf.empty()) {
      try {
        session.Quote().SaveQuote(vqf);
      } catch (const std::exception& e) {
        throw CliError(kFailure, namingFile(vqf, e.what()));
      }
    }
    // Every form reads the lines and totals of one summary, in its print order.
    const TQuoteSummary summary = SummarizeQuote(quote);
    // The lines are taken from summary.Lines rather than from quote, because the groups' First and
    // Count index that list.
    const std::vector<Line> lines = linesOf(*summary.Lines);
    if (form == json) printJson(ctx.out, *summary.Lines, lines, summary.GrandTotal);
    else if (form == csv) printCsv(ctx.out, lines);
    else printTable(ctx.out, summary, lines);
    return kOk;
  }
};

}  // namespace

std::unique_ptr<Command> makeQuoteCommand() { return std::make_unique<QuoteCommand>(); }

}  // namespace zor::cli
