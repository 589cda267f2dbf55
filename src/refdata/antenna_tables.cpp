/*
 * Defines the persisted properties, key lookups and owning components of the antenna reference
 * tables, and keeps one process-wide antenna sizes list. Each record class publishes its fields by
 * name, each list adds case-insensitive searches by a key column, and each component owns one
 * list. The first TAntennaSizesData to finish loading registers its list in gAntennaSizes, which
 * antennaSizeByName reads; its destructor unregisters it. Description lists hold bullet
 * identifiers as text that is parsed into integers when set, and DescriptionBullets joins the two
 * description tables by those identifiers.
 */
#include "refdata/antenna_tables.h"

#include <charconv>

namespace zor {

namespace {
// Not owned: points into the list of the registered TAntennaSizesData; null before any has loaded
// and after that one is destroyed.
const TAntennaSizesList* gAntennaSizes = nullptr;
}

// ---- antenna sizes ---------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TDataAntennaSizes, TMoxPersistent) {
  b.prop("Antenna", &TDataAntennaSizes::FAntenna);
  b.prop("TypeApproved", &TDataAntennaSizes::FTypeApproved);
  // Every table's Size here goes through tiAntennaSize(), so all of them hold the same
  // TAntennaSize values that IndexOfSize and antennaSizeByName compare.
  b.prop("Size", &TDataAntennaSizes::FSize, &tiAntennaSize());
  b.prop("SortOrder", &TDataAntennaSizes::FSortOrder);
  b.prop("Supported", &TDataAntennaSizes::FSupported);
}

ZOR_DEFINE_CLASS(TAntennaSizesList, TZorDataList) {}

int TAntennaSizesList::IndexOfName(std::string_view name) const {
  return IndexWhere([&](const TDataAntennaSizes& r) { return sameText(r.FAntenna, name); });
}

int TAntennaSizesList::IndexOfSize(TAntennaSize size) const {
  return IndexWhere([&](const TDataAntennaSizes& r) { return r.FSize == size; });
}

std::string TAntennaSizesList::SizeName(TAntennaSize size) const {
  const int i = IndexOfSize(size);
  // An unlisted size gives an empty string, not a default name.
  return i < 0 ? std::string() : Items(i)->FAntenna;
}

ZOR_DEFINE_CLASS(TAntennaSizesData, TMOXBaseListComponent) {}

TAntennaSizesData::~TAntennaSizesData() {
  // Clears the global only when it points at this component's list, so destroying a second,
  // unregistered sizes component leaves the first one's registration in place.
  if (gAntennaSizes == &List()) gAntennaSizes = nullptr;
}

void TAntennaSizesData::Loaded() {
  // Base loading runs first, so the list is filled before others can read it through the global; a
  // later component never replaces a registered list.
  TZorTableComponent::Loaded();
  if (!gAntennaSizes) gAntennaSizes = &List();
}

const TAntennaSizesList* globalAntennaSizes() { return gAntennaSizes; }

TAntennaSize antennaSizeByName(std::string_view name) {
  // With no list loaded, every name gives size 0, the same value an unlisted name and a record's
  // default FSize give, so the result alone cannot tell these cases apart.
  if (!gAntennaSizes) return 0;
  const int i = gAntennaSizes->IndexOfName(name);
  return i < 0 ? 0 : gAntennaSizes->Items(i)->FSize;
}

// ---- antennas --------------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TZorAntennaData, TVelmarPart) {
  b.prop("Bands", &TZorAntennaData::FBands);
  b.prop("Motorized", &TZorAntennaData::FMotorized);
  // The part number is published under the name Antenna; IndexOfAntenna matches against it through
  // GetPartNo.
  publishPartNo(b, "Antenna");
  b.prop("Speed", &TZorAntennaData::FSpeed);
  b.prop("Size", &TZorAntennaData::FSize, &tiAntennaSize());
  b.prop("AnchorBoltKit", &TZorAntennaData::FAnchorBoltKit);
  b.prop("Template", &TZorAntennaData::FTemplate);
  b.prop("TypeApproved", &TZorAntennaData::FTypeApproved);
}

ZOR_DEFINE_CLASS(TZorAntennaDataList, TZorDataList) {}

int TZorAntennaDataList::IndexOfAntenna(std::string_view partNo) const {
  return IndexWhere([&](const TZorAntennaData& r) { return sameText(r.GetPartNo(), partNo); });
}

ZOR_DEFINE_CLASS(TAntennaData, TMOXBaseListComponent) {}

// ---- feeds -----------------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TZorFeedData, TMoxPersistent) {
  b.prop("Size", &TZorFeedData::FSize, &tiAntennaSize());
  b.prop("Band", &TZorFeedData::FBand);
  b.prop("Port", &TZorFeedData::FPort);
  b.prop("Polarization", &TZorFeedData::FPolarization).dflt(Circular);
  b.prop("Application", &TZorFeedData::FApplication).dflt(RX);
  b.prop("Feed", &TZorFeedData::FFeed);
  b.prop("LNASupportKit1", &TZorFeedData::FLNASupportKit1);
  b.prop("LNASupportKit2", &TZorFeedData::FLNASupportKit2);
  b.prop("LNA", &TZorFeedData::FLNA);
}

ZOR_DEFINE_CLASS(TFeedDataList, TZorDataList) {}

int TFeedDataList::IndexOfFeed(std::string_view partNo) const {
  return IndexWhere([&](const TZorFeedData& r) { return sameText(r.FFeed, partNo); });
}

ZOR_DEFINE_CLASS(TFeedData, TMOXBaseListComponent) {}

// ---- axis/polarization kits ----------------------------------------------------------------

ZOR_DEFINE_CLASS(TAxisPolKit, TMoxPersistent) {
  b.prop("Size", &TAxisPolKit::FSize, &tiAntennaSize());
  b.prop("Bands", &TAxisPolKit::FBands);
  b.prop("Port", &TAxisPolKit::FPort).dflt(2);
  b.prop("XAXIS", &TAxisPolKit::FXAXIS);
  b.prop("XPOL", &TAxisPolKit::FXPOL);
}

ZOR_DEFINE_CLASS(TAxisPolKitList, TZorDataList) {}
ZOR_DEFINE_CLASS(TAxisPolKitData, TMOXBaseListComponent) {}

// ---- motors ------------------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TZorMotorData, TVelmarPart) {
  b.prop("Size", &TZorMotorData::FSize, &tiAntennaSize());
  b.prop("MotorSpeed", &TZorMotorData::FMotorSpeed);
  b.prop("Voltage", &TZorMotorData::FVoltage);
  publishPartNo(b, "PartNo");
}

ZOR_DEFINE_CLASS(TZorMotorDataList, TZorDataList) {}
ZOR_DEFINE_CLASS(TMotorData, TMOXBaseListComponent) {}

// ---- type-approved antennas --------------------------------------------------------------------

ZOR_DEFINE_CLASS(TZorTypeApproved, TMoxPersistent) {
  b.prop("Size", &TZorTypeApproved::FSize, &tiAntennaSize());
  b.prop("Band", &TZorTypeApproved::FBand);
  b.prop("Port", &TZorTypeApproved::FPort);
  b.prop("Application", &TZorTypeApproved::FApplication);
  b.prop("PartNo", &TZorTypeApproved::FPartNo);
}

ZOR_DEFINE_CLASS(TTypeApprovedList, TZorDataList) {}

int TTypeApprovedList::IndexOfPartNo(std::string_view partNo) const {
  return IndexWhere([&](const TZorTypeApproved& r) { return sameText(r.FPartNo, partNo); });
}

ZOR_DEFINE_CLASS(TTypeApprovedData, TMOXBaseListComponent) {}

// ---- description lists and bullets ---------------------------------------------------------

ZOR_DEFINE_CLASS(TDescListData, TMoxPersistent) {
  b.prop("PartID", &TDescListData::FPartID);
  // Published through the getter and setter, so a value read in is parsed by SetDescIDPart and a
  // malformed one throws there.
  b.prop("DescIDPart", &TDescListData::GetDescIDPart, &TDescListData::SetDescIDPart);
}

namespace {
// Items of a comma/blank separated text; a double-quoted item may hold commas and blanks ("" is a quote).
std::vector<std::string> splitDelimitedItems(std::string_view text) {
  // Example: the text 1, 2 "3,4" gives the items 1, 2 and 3,4. Two commas in a row give an empty
  // item, which strictInteger rejects; a trailing comma gives none. Characters 1 to 32 count as
  // blanks.
  std::vector<std::string> items;
  size_t i = 0;
  auto isSep = [](char c) { return c == ',' || (c >= 1 && c <= ' '); };
  while (i < text.size() && text[i] >= 1 && text[i] <= ' ') ++i;
  while (i < text.size()) {
    std::string item;
    // A quoted item ends at its closing quote, or at the end of the text when none follows; two
    // quotes in a row inside it give one quote character.
    if (text[i] == '"') {
      ++i;
      while (i < text.size()) {
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            item += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      while (i < text.size() && !isSep(text[i])) item += text[i++];
    }
    items.push_back(std::move(item));
    while (i < text.size() && text[i] >= 1 && text[i] <= ' ') ++i;
    // At most one comma is taken between items, with blanks on either side, so "1 , 2" and "1 2"
    // both give two items.
    if (i < text.size() && text[i] == ',') {
      ++i;
      while (i < text.size() && text[i] >= 1 && text[i] <= ' ') ++i;
    }
  }
  return items;
}

int strictInteger(const std::string& item) {
  int value = 0;
  const char* first = item.data();
  const char* last = item.data() + item.size();
  // std::from_chars takes a leading minus but not a plus, so a plus is skipped here first; a lone
  // "+" leaves nothing to parse and fails.
  if (first != last && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, value);
  // Rejects an empty item, a value out of int range and trailing characters, as in 12a.
  if (item.empty() || ec != std::errc() || end != last)
    throw EMoxException("'" + item + "' is not a valid integer value");
  return value;
}
}  // namespace

void TDescListData::SetDescIDPart(const std::string& text) {
  std::vector<int> ids;
  // Every item is converted before anything is stored, so a throw leaves the previous text and
  // identifiers as they were.
  for (const std::string& item : splitDelimitedItems(text)) ids.push_back(strictInteger(item));
  FDescIDPart = text;
  FDescIDs = std::move(ids);
}

ZOR_DEFINE_CLASS(TDescListDataList, TZorDataList) {}

int TDescListDataList::IndexOfPartID(std::string_view partNo) const {
  return IndexWhere([&](const TDescListData& r) { return sameText(r.FPartID, partNo); });
}

ZOR_DEFINE_CLASS(TDescData, TMOXBaseListComponent) {}

ZOR_DEFINE_CLASS(TDescPart, TMoxPersistent) {
  b.prop("DescIDPart", &TDescPart::FDescIDPart);
  b.prop("DescDesc", &TDescPart::FDescDesc);
}

ZOR_DEFINE_CLASS(TDescPartsList, TZorDataList) {}

int TDescPartsList::IndexOfDescID(int id) const {
  return IndexWhere([&](const TDescPart& r) { return r.FDescIDPart == id; });
}

ZOR_DEFINE_CLASS(TDescParts, TMOXBaseListComponent) {}

std::vector<std::string> DescriptionBullets(const TDescListDataList& lists,
                                            const TDescPartsList& bullets, std::string_view partNo) {
  std::vector<std::string> out;
  const int i = lists.IndexOfPartID(partNo);
  if (i < 0) return out;
  for (int id : lists.Items(i)->DescIDs()) {
    const int b = bullets.IndexOfDescID(id);
    // Identifiers with no bullet are skipped; a repeated identifier repeats its bullet, in the
    // list's order.
    if (b >= 0) out.push_back(bullets.Items(b)->FDescDesc);
  }
  return out;
}

}  // namespace zor
