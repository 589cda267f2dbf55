/*
 * Reads a "|"-separated price schedule into rows, links the rows to catalog part entries and
 * writes a chosen price column into them. TCatalogDiscounts installs three callbacks on the
 * catalog that route Schedule writes, the list of choosable names and discount reloads here.
 * WriteSchedule checks everything first, then resets the container, relinks the rows, applies the
 * price column and any custom discount, and notifies. Rows hold raw entry pointers, so LinkEntries
 * runs on every write against the current part list.
 */
#include "catalog/discount_schedule.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "catalog/lom_node_data.h"
#include "persist/app_dir.h"
#include "persist/codepage.h"
#include "persist/field_list.h"
#include "persist/text_scan.h"

namespace zor {

namespace {

// The largest schedule file read into memory.
constexpr std::size_t kMaxScheduleBytes = std::size_t{256} << 20;  // 256 MiB

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

/// The number a price text holds (surrounding spaces ignored); 0 for a text that is not wholly
/// a finite number.
double priceOf(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const std::optional<double> v = parseCNumber(text);
  // Unparsable and non-finite texts become 0, which ApplySchedule treats as no price, so such
  // cells leave the entry's price as it is.
  return v && std::isfinite(*v) ? *v : 0;
}

bool isDefault(std::string_view name) { return sameText(name, "Default"); }

}  // namespace

ZOR_DEFINE_CLASS(TDiscountedPrices, TMoxPersistent) {}
ZOR_DEFINE_CLASS(TDiscountedPartList, TMOXObjectList) {}

ZOR_DEFINE_CLASS(TDiscountSchedule, TVelmarDataListComponent) {
  b.prop("SchedulePath", &TDiscountSchedule::GetSchedulePath, &TDiscountSchedule::SetSchedulePath)
      .stored(false);
}

TDiscountSchedule::TDiscountSchedule(TComponent* owner)
    : TVelmarDataListComponent(owner, std::make_unique<TDiscountedPartList>()) {
  FFileName = "Sample_Price_List.dat";
  FDataPath = rpCommonFiles;
  FAutoLoad = false;
  FRequired = false;
}

void TDiscountSchedule::LoadData() {
  const std::string file = GetPath() + FFileName;
  std::error_code ec;
  // A missing file returns silently, unlike a size or read failure, which is reported through
  // DoLoadError.
  if (!std::filesystem::is_regular_file(file, ec)) return;
  std::vector<std::uint8_t> bytes;
  try {
    if (std::filesystem::file_size(file, ec) > kMaxScheduleBytes)
      throw EMoxException("price schedule larger than 256 MiB");
    bytes = readFileBytes(file);
  } catch (const std::exception& e) {
    DoLoadError(std::string(e.what()) + " in " + FFileName);
    return;
  }
  // FDataFolder changes only after a successful read.
  FDataFolder = GetPath();
  LoadText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void TDiscountSchedule::LoadText(std::string_view bytes) {
  std::vector<std::string_view> lines;
  splitLines(bytes, lines);
  std::vector<std::string_view> cols;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    splitColumns(lines[n], '|', cols);
    if (n == 0) {
      // The first header column heads the part numbers and is skipped. For "PartNo|Dealer|List",
      // "Dealer" is schedule 0 and "List" is schedule 1; a row "ZA12|10.5|12" then holds "10.5" at
      // price index 0 for Dealer.
      for (std::size_t i = 1; i < cols.size(); ++i) FScheduleNames.Add(cp1252ToUtf8(cols[i]));
      continue;
    }
    if (cols.empty()) continue;
    auto row = std::make_unique<TDiscountedPrices>();
    row->Schedule = this;
    row->PartNo = cp1252ToUtf8(cols[0]);
    // Price texts stay as raw bytes and are parsed only when a schedule is applied.
    for (std::size_t i = 1; i < cols.size(); ++i) row->PriceTexts.Add(std::string(cols[i]));
    Rows().Add(std::unique_ptr<TMoxPersistent>(std::move(row)));
  }
}

void TDiscountSchedule::LinkEntries(const TLOMPartList& parts) {
  // Keys are upper-cased per byte on both sides, so ASCII letters match whatever their case.
  std::unordered_map<std::string, TBasePartEntry*> byPartNo;
  byPartNo.reserve(static_cast<std::size_t>(parts.Count()));
  // The first entry of a part number wins, as in a part number lookup.
  for (int i = 0; i < parts.Count(); ++i)
    byPartNo.emplace(upper(parts.PartEntry(i)->GetPartNo()), parts.PartEntry(i));
  for (int i = 0; i < Rows().Count(); ++i) {
    TDiscountedPrices* row = Rows().Row(i);
    const auto it = byPartNo.find(upper(row->PartNo));
    // A row with no match is set to null, which drops any link left from an earlier part list.
    row->LinkedEntry = it == byPartNo.end() ? nullptr : it->second;
  }
}

void TDiscountSchedule::ApplySchedule(const std::string& name) {
  if (isDefault(name)) return;
  const int col = IndexOfSchedule(name);
  if (col < 0) return;
  for (int i = 0; i < Rows().Count(); ++i) {
    const TDiscountedPrices* row = Rows().Row(i);
    // The row must have a text at index col; for example, col 2 needs at least 3 price texts.
    if (!row->LinkedEntry || row->PriceTexts.Count() < col + 1) continue;
    const double v = priceOf(row->PriceTexts.Strings(col));
    if (v != 0) row->LinkedEntry->SetPrice(v);
  }
}

// ---- the catalog's schedule chooser -------------------------------------------------------------

TCatalogDiscounts::TCatalogDiscounts(TLOMNodeData& catalog) : FCatalog(catalog) {
  FCustomDiscounts.CustomDiscountsPath = catalog.CustomDiscountsPath;
  // These callbacks capture this; the destructor clears them so the catalog never calls into a
  // destroyed chooser.
  FCatalog.ScheduleWriter = [this](const std::string& v) { WriteSchedule(v); };
  FCatalog.ScheduleLister = [this] { return ScheduleValues(); };
  FCatalog.DiscountReloader = [this] { Reload(); };
}

TCatalogDiscounts::~TCatalogDiscounts() {
  FCatalog.ScheduleWriter = nullptr;
  FCatalog.ScheduleLister = nullptr;
  FCatalog.DiscountReloader = nullptr;
}

void TCatalogDiscounts::Reload() {
  std::string path = FCatalog.CustomDiscountsPath;
  // Backslashes become slashes so that is_absolute and path joining work with Windows-style
  // settings on any platform; a relative path is appended directly to the program folder text.
  for (char& c : path)
    if (c == '\\') c = '/';
  FCustomDiscounts.CustomDiscountsPath = FCatalog.CustomDiscountsPath;
  const std::string folder = std::filesystem::path(path).is_absolute() ? path : applicationDir() + path;
  // Files that fail to load are reported one by one through the catalog, not thrown.
  for (const std::string& err : FCustomDiscounts.Reload(folder)) FCatalog.DoLoadError(err);
}

void TCatalogDiscounts::checkScheduleName(const std::string& name) const {
  // "Default" is accepted even when the schedule file has no such column.
  if (isDefault(name) || FSchedule->IndexOfSchedule(name) >= 0) return;
  throw EDiscountError("Price schedule \"" + name + "\" is not in " + FSchedule->FileName());
}

void TCatalogDiscounts::WriteSchedule(const std::string& value) {
  // Writes made while the catalog is loading are ignored, as are writes without a schedule
  // component or of the current value.
  if (FCatalog.Loading() || !FSchedule || value == FCatalog.Schedule()) return;
  // Custom discount names are looked up first, so a custom discount that shares a name with a
  // price column takes precedence.
  const int index = FCustomDiscounts.IndexOfName(value);
  const TCustomDiscount* d = index >= 0 ? FCustomDiscounts.Item(index) : nullptr;
  // Everything is checked before the catalog is touched, so a bad schedule never leaves the
  // catalog half-priced.
  if (d) {
    d->Validate();
    checkScheduleName(d->DefaultSchedule);
  } else {
    checkScheduleName(value);
  }
  TLOMContainer& container = FCatalog.Container();
  // Resetting first keeps the prices and custom flags of the previous choice from piling up under
  // the new one.
  container.ResetDiscounts();
  FSchedule->LinkEntries(FCatalog.PartList());
  if (!d) {
    FCatalog.StoreSchedule(value);
    FSchedule->ApplySchedule(value);
  } else {
    FCatalog.StoreSchedule(d->Name);
    FSchedule->ApplySchedule(d->DefaultSchedule);
    d->ApplyTo(container);
  }
  // The handler runs after the new prices are in place.
  if (FCatalog.OnScheduleChange) FCatalog.OnScheduleChange(&FCatalog);
  // Stored again after the handler, so the final Schedule is the written text even when it differs
  // in case from the custom discount's Name.
  FCatalog.StoreSchedule(value);
}

std::vector<std::string> TCatalogDiscounts::ScheduleValues() const {
  std::vector<std::string> values;
  for (int i = 0; i < FCustomDiscounts.Count(); ++i) values.push_back(FCustomDiscounts.Item(i)->Name);
  // "Default" always sits between the custom discount names and the schedule names.
  values.push_back("Default");
  if (FSchedule) {
    std::vector<std::string> names = FSchedule->ScheduleNames().Lines();
    // Sorting without regard to case puts case variants next to each other, so the unique step
    // leaves one of "Dealer" and "DEALER".
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return compareText(a, b) < 0; });
    names.erase(std::unique(names.begin(), names.end(),
                            [](const std::string& a, const std::string& b) { return sameText(a, b); }),
                names.end());
    values.insert(values.end(), names.begin(), names.end());
  }
  return values;
}

}  // namespace zor
