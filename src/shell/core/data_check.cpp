/*
 * Builds a maintainer's report on a loaded data set. It copies the container's load errors and
 * warnings, then gathers the size codes of Antenna_Sizes.dat and the bullet ids of DescPart.dat.
 * Next it walks each list component in controller order, recording row counts and checking size
 * references, DescList bullets, catalog part columns and duplicate lookup keys from the rules
 * table. It ends with repeated catalog part numbers and custom discounts above the catalog
 * maximum. CheckApplicationData builds a container, which loads every table, and checks it.
 */
#include "shell/core/data_check.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "catalog/custom_discounts.h"
#include "catalog/discount_schedule.h"
#include "catalog/lom_node_data.h"
#include "refdata/common_types.h"
#include "shell/core/catalog_options.h"
#include "shell/core/data_container.h"

namespace zor {

namespace {

/// What a maintainer needs to know about one table's columns: which hold catalog part numbers,
/// and the column sets the program looks rows up by (the first matching row wins).
struct TableRules {
  const char* file;
  // Columns whose text must name a catalog part; an empty list skips the catalog check for that
  // table.
  std::vector<const char*> partColumns;
  // Each inner list is one lookup key; rows repeating an earlier row's key text are reported, and
  // an empty list skips that check.
  std::vector<std::vector<const char*>> keys;
};

// Built once on first call and kept for the run; a table absent here, such as Add_Charges.dat or
// M_lom.dat, gets only the size and bullet checks.
const std::vector<TableRules>& tableRules() {
  static const std::vector<TableRules> rules = {
      {"Antenna_Sizes.dat", {}, {{"Antenna"}, {"Size"}}},
      {"motors.dat", {"PartNo"}, {{"Size", "MotorSpeed", "Voltage"}}},
      {"Antennas.dat",
       {"Antenna", "AnchorBoltKit", "Template"},
       {{"Size", "Bands", "Motorized", "Speed", "TypeApproved"}}},
      {"Axis_pol_kits.dat", {"XAXIS", "XPOL"}, {{"Size", "Bands", "Port"}}},
      {"DescList.dat", {"PartID"}, {{"PartID"}}},
      {"Feeds.dat",
       {"Feed", "LNASupportKit1", "LNASupportKit2"},  // LNA names a model, not a part
       {{"Size", "Band", "Port", "Polarization", "Application"}}},
      {"DescPart.dat", {}, {{"DescIDPart"}}},
      {"MotorAccess.dat",
       {"LocalMotorControlKit", "PolarizationDrive", "Controller", "ResolveKit",
        "RemoteControlCable"},
       {{"Size", "SatelliteTracking"}}},
      {"images.dat", {}, {{"AntennaSize"}}},
      {"FeedHeat.dat", {"PartNo"}, {{"AntennaSize", "Bands"}}},
      {"Ant_Mount.dat", {"PartNo"}, {{"Size", "MountOption"}}},
      {"STD_Options.dat", {"PartNo"}, {}},
      {"STD_Spares.dat", {}, {{"Size"}}},
      {"IFL_Cable.dat",
       {"Cable", "Connector", "Tool", "Grounding", "CableTie", "Angle_Adpapter_Kit", "Hanger_Kit",
        "WallRoof_FeedThru"},
       {{"CableType", "Band"}}},
      {"Dehydrators.dat",
       {"Dehydrator_115V", "Dehydrator_220V", "Tubing", "Regulator", "Manifold_4P",
        "PressureInlet", "Dessicator"},
       {}},
      {"typeapproved.dat", {"PartNo"}, {{"PartNo"}}},
      {"HotAir_DeIce.dat", {"Hotair_deicing"}, {{"Size", "DeIce_Type"}}},
      {"SnowShields.dat", {"SnowShield", "Controller"}, {}},  // every row of a size is offered
      {"Anti_Ice.dat", {"Anti_Ice", "AI_Controller1", "AI_Controller2"}, {{"Size"}}},
      {"feedimages.dat", {}, {{"Bands", "Ports"}}},
  };
  return rules;
}

// Returns the first entry whose file matches by sameText, or nullptr when none does.
const TableRules* rulesFor(const std::string& file) {
  for (const TableRules& r : tableRules())
    if (sameText(r.file, file)) return &r;
  return nullptr;
}

// Comma-joins column names for messages, e.g. {"Size", "Band"} gives "Size, Band".
std::string joinNames(const std::vector<const char*>& names) {
  std::string s;
  for (const char* n : names) s += (s.empty() ? "" : ", ") + std::string(n);
  return s;
}

// Splits on commas, spaces and tabs and drops empty pieces; the appended comma flushes the last
// id, so "12, 7,,3" gives {"12", "7", "3"}.
std::vector<std::string> bulletIds(const std::string& text) {
  std::vector<std::string> ids;
  std::string cur;
  for (char c : text + ",") {
    if (c == ',' || c == ' ' || c == '\t') {
      if (!cur.empty()) ids.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  return ids;
}

/// A table names a part either exactly or as the stem of a cable pattern that the catalog prices
/// by length ("KVB-" for "KVB-(*)", "ZAC-1100" for "ZAC-1100-(*)"); "Included" names no part.
bool inCatalog(const TLOMNodeData& catalog, const std::string& part) {
  // Tries the exact part number first, then the stem with "(*)" and with "-(*)" appended.
  return sameText(part, "Included") || catalog.IndexOfPartNo(part) >= 0 ||
         catalog.IndexOfPartNo(part + "(*)") >= 0 || catalog.IndexOfPartNo(part + "-(*)") >= 0;
}

}  // namespace

// Yields "" when the property or its getter is absent. Floats use %.17g so distinct doubles print
// distinctly (0.1 prints as 0.10000000000000001), and other ordinal kinds print as decimal
// numbers.
std::string PropertyText(const TObject& obj, std::string_view name) {
  const PropInfo* p = obj.classInfo().findProp(name);
  if (!p) return {};
  switch (p->kind()) {
    case TypeKind::String:
    case TypeKind::Method:
      return p->getStr ? p->getStr(obj) : std::string();
    case TypeKind::Float: {
      if (!p->getFloat) return {};
      char buf[40];
      std::snprintf(buf, sizeof buf, "%.17g", p->getFloat(obj));
      return buf;
    }
    case TypeKind::Enumeration:
      return p->getOrd ? p->type->enumName(p->getOrd(obj)) : std::string();
    default:
      return p->getOrd ? std::to_string(p->getOrd(obj)) : std::string();
  }
}

DataCheckReport CheckData(const TDataContainer& data) {
  DataCheckReport rep;
  const TLOMNodeData& catalog = data.LOMNodeData1;
  const TStringList& errs = data.Errors();
  for (int i = 0; i < errs.Count(); ++i) rep.errors.push_back(errs.Strings(i));
  const TStringList& problems = data.Warnings();
  for (int i = 0; i < problems.Count(); ++i) rep.warnings.push_back(problems.Strings(i));

  // Taken from the first record's class and reused for every record. If no sizes load, the set
  // stays empty and the size check below is skipped.
  std::set<std::int64_t> sizeCodes;
  const TAntennaSizesList& sizes = data.AntennaSizesData1.List();
  const PropInfo* sizeProp = nullptr;
  for (int i = 0; i < sizes.Count(); ++i) {
    const TMoxPersistent& rec = *sizes.Items(i);
    if (!sizeProp) sizeProp = rec.classInfo().findProp("Size");
    if (sizeProp && sizeProp->getOrd) sizeCodes.insert(sizeProp->getOrd(rec));
  }
  // Matched exactly, without case folding, against DescList ids.
  std::set<std::string> bullets;
  const TDescPartsList& descParts = data.DescParts1.List();
  for (int i = 0; i < descParts.Count(); ++i)
    bullets.insert(PropertyText(*descParts.Items(i), "DescIDPart"));

  for (TMOXBaseListComponent* c : data.MOXListController1.Components()) {
    // The catalog's row count comes from its part list; its own duplicate check runs after this
    // loop.
    if (c == &catalog) {  // its rows are the parts of the master list
      rep.tables.push_back({c->FileName(), catalog.PartList().Count()});
      continue;
    }
    const TMOXObjectList* list = c->GetList();
    // A component without a list is still reported, with 0 rows, before it is skipped.
    const int rows = list ? list->Count() : 0;
    rep.tables.push_back({c->FileName(), rows});
    const TableRules* rules = rulesFor(c->FileName());
    if (!list) continue;
    const std::string& file = c->FileName();

    // Keyed by part and column so the same part missing from two columns gives two lines; std::map
    // orders by key, so lines are re-sorted by row below.
    std::map<std::string, std::pair<int, int>> missing;  // part|column -> first row, count
    std::vector<std::map<std::string, int>> seen(rules ? rules->keys.size() : 0);
    for (int r = 0; r < rows; ++r) {
      const TMoxPersistent& rec = *list->Items(r);
      // Messages number records from 1.
      const int row = r + 1;
      // Every property typed as an antenna size is checked, in every table including
      // Antenna_Sizes.dat itself.
      for (const PropInfo* p : rec.classInfo().props())
        if (p->type == &tiAntennaSize() && p->getOrd && !sizeCodes.empty() &&
            !sizeCodes.count(p->getOrd(rec)))
          rep.warnings.push_back(file + " record " + std::to_string(row) + ": " + p->name +
                                 " " + std::to_string(p->getOrd(rec)) +
                                 " is not a size of Antenna_Sizes.dat");
      if (sameText(file, "DescList.dat"))
        for (const std::string& id : bulletIds(PropertyText(rec, "DescIDPart")))
          if (!bullets.count(id))
            rep.warnings.push_back(file + " record " + std::to_string(row) + ": bullet " + id +
                                   " is not in DescPart.dat");
      if (!rules) continue;
      for (const char* col : rules->partColumns) {
        const std::string part = PropertyText(rec, col);
        if (part.empty() || inCatalog(catalog, part)) continue;
        // try_emplace keeps the first row seen; the count starts at 0 and is bumped on every
        // occurrence, so a single use counts 1.
        auto [it, fresh] = missing.try_emplace(part + "|" + col, row, 0);
        ++it->second.second;
        (void)fresh;
      }
      for (size_t k = 0; k < rules->keys.size(); ++k) {
        std::string key;
        // Each column's upper-cased text ends with "|", so ("A", "BC") and ("AB", "C") give
        // distinct keys "A|BC|" and "AB|C|".
        for (const char* col : rules->keys[k]) key += upperCase(PropertyText(rec, col)) + "|";
        auto [it, fresh] = seen[k].try_emplace(key, row);
        // Since lookups take the first matching row, a later row with the same key is unreachable,
        // and the message names the row that shadows it.
        if (!fresh)
          rep.warnings.push_back(file + " record " + std::to_string(row) + ": same " +
                                 joinNames(rules->keys[k]) + " as record " +
                                 std::to_string(it->second) + ", so it is never found");
      }
    }
    // One line per missing part and column, ordered by first use.
    std::vector<std::pair<int, std::string>> lines;
    for (const auto& [key, firstCount] : missing) {
      // Splits at the last bar because a part may contain "|" while no rule's column name does.
      const size_t bar = key.rfind('|');
      const std::string part = key.substr(0, bar), col = key.substr(bar + 1);
      const int n = firstCount.second;
      lines.emplace_back(firstCount.first,
                         file + " record " + std::to_string(firstCount.first) + ": " + col +
                             " part '" + part + "' is not in the catalog" +
                             (n > 1 ? " (" + std::to_string(n) + " records)" : ""));
    }
    // Stable, so lines sharing a first row keep the map's part-and-column order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& l : lines) rep.warnings.push_back(std::move(l.second));
  }

  // Part numbers are compared upper-cased; the first row of each is kept, and each later repeat is
  // reported against it.
  const TLOMPartList& parts = catalog.PartList();
  std::map<std::string, int> partRows;
  for (int i = 0; i < parts.Count(); ++i) {
    const std::string pn = PropertyText(*parts.Items(i), "PartNo");
    auto [it, fresh] = partRows.try_emplace(upperCase(pn), i + 1);
    if (!fresh)
      rep.warnings.push_back(catalog.FileName() + " part " + std::to_string(i + 1) + ": '" + pn +
                             "' repeats part " + std::to_string(it->second) +
                             ", so it is never found");
  }

  // Discounts above the catalog's maximum are applied; a maintainer may still want to know.
  if (const TCatalogDiscounts* discounts = data.CatalogOptions().Discounts()) {
    // Each custom discount reports its own lines for values above the catalog's MaxDiscount; they
    // are moved straight into the warnings.
    const TCustomDiscounts& all = discounts->CustomDiscounts();
    for (int i = 0; i < all.Count(); ++i)
      for (std::string& line : all.Item(i)->AboveMaximum(catalog.MaxDiscount))
        rep.warnings.push_back(std::move(line));
  }
  return rep;
}

DataCheckReport CheckApplicationData() {
  // The default constructor loads every table at once, with no progress callbacks.
  TDataContainer data;
  return CheckData(data);
}

}  // namespace zor
