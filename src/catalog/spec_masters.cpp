/*
 * Defines one record class per spec master family, lists that load a family's delimited .dat file
 * into records, per-family lists of chosen fields, and the TSpecMasters component that ties them
 * together. SpecmasterTypes maps family names to record classes for all lookups. Records publish
 * their columns through publishSpec, which maps names to slots in Texts and Reals. On Loaded the
 * component ensures that each family has a fields entry, prunes the entries, then loads each
 * family's file. Load failures go to OnLoadError instead of being raised.
 */
#include "catalog/spec_masters.h"

#include <filesystem>
#include <set>

#include "persist/codepage.h"
#include "persist/text_scan.h"
#include "refdata/data_roots.h"

namespace zor {

namespace {

// The published properties of a family class, in order. PartNum and OldPartNum are the base's
// own fields; every other name gets the next text slot, or the next real slot when listed in
// reals.
template <class C>
void publishSpec(ClassBuilder<C>& b, std::initializer_list<const char*> names,
                 std::initializer_list<const char*> reals = {}) {
  // Text and real slots are counted separately, in the order the names appear.
  std::size_t textSlot = 0, realSlot = 0;
  for (const char* name : names) {
    const std::string n = name;
    // PartNum and OldPartNum use the base class's own accessors, cast to members of C, and take no
    // slot.
    if (n == "PartNum") {
      b.prop("PartNum", static_cast<const std::string& (C::*)() const>(&TBaseSpecMasterEntry::PartNum),
             static_cast<void (C::*)(const std::string&)>(&TBaseSpecMasterEntry::SetPartNum));
      continue;
    }
    if (n == "OldPartNum") {
      b.prop("OldPartNum",
             static_cast<const std::string& (C::*)() const>(&TBaseSpecMasterEntry::OldPartNum),
             static_cast<void (C::*)(const std::string&)>(&TBaseSpecMasterEntry::SetOldPartNum));
      continue;
    }
    bool real = false;
    // A name in reals that is absent from names has no effect.
    for (const char* r : reals) real = real || n == r;
    PropInfo p;
    p.name = n;
    if (real) {
      const std::size_t slot = realSlot++;
      p.type = &tiDouble();
      // Reading past the end gives 0.0 and writing grows Reals to slot+1, so a record with fewer
      // values reads defaults.
      p.getFloat = [slot](const TObject& o) {
        const auto& r = static_cast<const TBaseSpecMasterEntry&>(o).Reals;
        return slot < r.size() ? r[slot] : 0.0;
      };
      p.setFloat = [slot](TObject& o, double v) {
        auto& r = static_cast<TBaseSpecMasterEntry&>(o).Reals;
        if (r.size() <= slot) r.resize(slot + 1);
        r[slot] = v;
      };
    } else {
      const std::size_t slot = textSlot++;
      p.type = &tiString();
      // Reading past the end gives an empty string; writing grows Texts to slot+1.
      p.getStr = [slot](const TObject& o) {
        const auto& t = static_cast<const TBaseSpecMasterEntry&>(o).Texts;
        return slot < t.size() ? t[slot] : std::string();
      };
      p.setStr = [slot](TObject& o, const std::string& v) {
        auto& t = static_cast<TBaseSpecMasterEntry&>(o).Texts;
        if (t.size() <= slot) t.resize(slot + 1);
        t[slot] = v;
      };
    }
    b.custom(std::move(p));
  }
}

// Trims every byte at or below space at both ends; the unsigned char cast keeps bytes from 0x80
// up.
std::string trimmedLine(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

std::vector<std::string> propertyNames(const ClassInfo& ci) {
  std::vector<std::string> names;
  for (const PropInfo* p : ci.props()) names.push_back(p->name);
  return names;
}

}  // namespace

// ---- records ----------------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TBaseSpecMasterEntry, TMoxPersistent) {}

// Copies all four fields from an entry of any family; other sources fall back to the base Assign.
void TBaseSpecMasterEntry::Assign(const TPersistent& source) {
  const auto* s = dynamic_cast<const TBaseSpecMasterEntry*>(&source);
  if (!s) return TMoxPersistent::Assign(source);
  FPartNum = s->FPartNum;
  FOldPartNum = s->FOldPartNum;
  Texts = s->Texts;
  Reals = s->Reals;
}

void TBaseSpecMasterEntry::Clear() {
  FPartNum.clear();
  FOldPartNum.clear();
  Texts.clear();
  Reals.clear();
}

ZOR_DEFINE_CLASS(TMWAnts, TBaseSpecMasterEntry) {
  // OldPartNum and PartNum take no slot, so Freq is text slot 0 and Return_Loss is text slot 22.
  publishSpec(b, {"OldPartNum", "PartNum", "Freq", "Flange", "ID", "PSI_MAX", "Misc", "Size_FT",
                  "BegFreq", "CURRENT", "RPE", "ETSI_GAIN", "FCC74", "FCC78", "FCC101",
                  "ETSI_CLASS", "Gain_Low", "Gain_Med", "Gain_High", "BW_H", "BW_V", "X_pol", "F_B",
                  "VSWR", "Return_Loss"});
}

ZOR_DEFINE_CLASS(TCoaxConnData, TBaseSpecMasterEntry) {
  // For example, VORTANTypes through Lengthmillimeters take text slots 0 to 8, and Diameterinches
  // through MaxFreq take real slots 0 to 4.
  publishSpec(b,
              {"PartNum", "VORTANTypes", "LongDescription", "CInterface", "Details", "InContact",
               "OutContact", "Plating", "Lengthinches", "Lengthmillimeters", "Diameterinches",
               "Diametermillimeters", "Weightlbs", "Weightkg", "MaxFreq"},
              {"Diameterinches", "Diametermillimeters", "Weightlbs", "Weightkg", "MaxFreq"});
}

ZOR_DEFINE_CLASS(TFlexCoaxData, TBaseSpecMasterEntry) {
  publishSpec(b, {"PartNum", "Description", "DielectricType", "DielectricMaterial", "Flexibility",
                  "JacketColor", "JacketDescription", "JacketMaterial", "NECClass", "MaxFreq",
                  "TestVoltage", "Impedance", "Pressurizable", "DiaJacketInch", "DiaOCODInch",
                  "DiaOCIDOInch", "DiaICODInch", "DiaICID", "DiaJacketMM", "DiaOCODMM", "DiaOCIDMM",
                  "DiaICODMM", "DiaICIDMM", "VolumeCuFt", "VolumeCuMM", "NominalSize",
                  "OuterConductor", "InnerConductor", "WeightLbFt", "WeightKg_M", "StrengthLb",
                  "StrengthKg", "CrushLbInch", "CrushKgMM", "BendRadiusInch", "BendRadMM",
                  "BendMomentLbFt", "BendMoment", "Bendsmin", "Bendstypical", "Velocity",
                  "PeakPower", "ResInner1000ft", "ResInner1000m", "ResOuter1000ft",
                  "ResOuter1000m", "CapPerft", "CapPerM", "IndPerFt", "IndPerM", "JacketSpark",
                  "InsRes"});
}

ZOR_DEFINE_CLASS(TFlexEW, TBaseSpecMasterEntry) {
  publishSpec(b, {"PartNum", "OldPartNum", "BegFreq", "EndFreq", "MaxFreqRange", "TE11Mode",
                  "GroupDelay", "MinBendwoRebendE", "MinBendwoRebendH", "MinBendwRebendE",
                  "MinBendwRebendH", "MaxTwist", "DimOverJacket", "Weight", "HangerKits", "Hdwr34",
                  "Hdwr10", "AngleAdapters", "SpliceKit", "GrndKitFacLug", "GrndKitFldCOLug",
                  "GrndKitFldSOLug", "CrimpingTool", "WRFeedThru", "HoistingGrip",
                  "BendingToolKit", "ConnReattachKit"});
}

ZOR_DEFINE_CLASS(TQZPSpec, TBaseSpecMasterEntry) {
  // PartNum sits third, so BegFreq and EndFreq take text slots 0 and 1.
  publishSpec(b, {"BegFreq", "EndFreq", "PartNum", "PatFile", "Gain_dBd", "Gain_dBi", "Az_BW",
                  "El_BW", "Polarization", "Intermodulation", "Downtilt_Deg", "Impedance",
                  "RL_VSWR", "FtoB", "InputPower", "LightningProtection", "Connector",
                  "Dimensions", "FP_Area", "Weight", "RadomeMat", "RadomeColor", "WindSpeed",
                  "WindLoadFront", "OmniWindLoad", "WindLoadLateral", "WindLoadBack", "BendMoment",
                  "TempRange", "Humidity", "TiltMount", "WallMount", "OmniMount"});
}

const std::vector<TSpecmasterType>& SpecmasterTypes() {
  // Built once on first call; this order sets the order of the family lists and of loading in
  // Loaded.
  static const std::vector<TSpecmasterType> types = {
      {"MWAnts", &TMWAnts::staticClassInfo()},
      {"CoaxConn", &TCoaxConnData::staticClassInfo()},
      {"FlexCoax", &TFlexCoaxData::staticClassInfo()},
      {"FlexEW", &TFlexEW::staticClassInfo()},
      {"QZP", &TQZPSpec::staticClassInfo()},
  };
  return types;
}

const ClassInfo* SpecmasterClass(std::string_view family) {
  for (const TSpecmasterType& t : SpecmasterTypes())
    if (sameText(t.Name, family)) return t.RecordClass;
  return nullptr;
}

// ---- family lists -----------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TBaseSpecMasterList, TMoxPersistList) {}

TBaseSpecMasterList::~TBaseSpecMasterList() = default;

// A part matches by its current or its old number; the first match in list order wins.
int TBaseSpecMasterList::IndexOfPart(std::string_view partNo) const {
  for (int i = 0; i < Count(); ++i) {
    const TBaseSpecMasterEntry* r = Record(i);
    if (sameText(r->PartNum(), partNo) || sameText(r->OldPartNum(), partNo)) return i;
  }
  return -1;
}

void TBaseSpecMasterList::LoadFamily(const std::string& fileName) {
  // An unknown family is reported before its file is looked for.
  if (!SpecmasterClass(FamilyName)) throw ENoSpecType(FamilyName);
  TFileStream f(fileName);  // EFOpenError for a missing or unreadable file
  // The size is checked before a buffer for the whole file is allocated.
  if (f.Size() > static_cast<std::int64_t>(TMOXFileDataList::kMaxFileSize))
    throw EBasePlimException(fileName + " is larger than " +
                             std::to_string(TMOXFileDataList::kMaxFileSize) + " bytes");
  std::string raw(static_cast<std::size_t>(f.Size()), '\0');
  f.ReadAll(raw.data(), raw.size());
  LoadFamilyText(raw, fileName);
}

void TBaseSpecMasterList::LoadFamilyText(std::string_view bytes, const std::string& fileName) {
  const ClassInfo* recordClass = SpecmasterClass(FamilyName);
  if (!recordClass) throw ENoSpecType(FamilyName);
  RecordClass = recordClass;
  // The bytes are read as code page 1252 and converted to UTF-8 before lines are split.
  const std::string text = cp1252ToUtf8(bytes);
  std::vector<std::string_view> lines;
  splitLines(text, lines);
  if (lines.size() < 3) throw ENoSpecParts(fileName + " contains no Spec Parts");
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].size() > TMOXFileDataList::kMaxLineLength)
      throw EBasePlimException(fileName + " line " + std::to_string(i) + " is longer than " +
                               std::to_string(TMOXFileDataList::kMaxLineLength) + " bytes");

  // The header line binds columns to the record class, and its delimiter also splits the caption
  // line.
  TSpecPart binder(lines[0], *recordClass);
  std::vector<std::string_view> captions;
  splitColumns(lines[1], binder.Delimiter(), captions);
  DisplayNames.Clear();
  for (int i = 0; i < binder.Count(); ++i) {
    const std::size_t c = static_cast<std::size_t>(i);
    // Each entry reads field=caption, and the field name stands in when the caption line is short:
    // MaxFreq with no caption gives MaxFreq=MaxFreq.
    DisplayNames.Add(binder.Strings(i) + "=" +
                     (c < captions.size() ? std::string(captions[c]) : binder.Strings(i)));
  }
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    // Skips blank or whitespace-only lines and lines whose very first byte is ';'.
    if (trimmedLine(line).empty() || line[0] == ';') continue;
    try {
      // A false result skips the line. Only EInvalidFieldValue is raised again with the file name
      // and the zero-based line index, and records added before it stay in the list.
      if (!binder.ParseLine(line)) continue;
    } catch (const EInvalidFieldValue& e) {
      throw EInvalidFieldValue(std::string(e.what()) + " in " + fileName + " at line " +
                               std::to_string(i));
    }
    auto record = createAs<TBaseSpecMasterEntry>(*recordClass);
    // Each line's values reach the new record through the binder's Template.
    record->Assign(binder.Template());
    Add(std::move(record));
  }
}

void TBaseSpecMasterList::MakeScratch() {
  // Prefers the class set by loading or by the constructor, and otherwise looks it up by family
  // name.
  const ClassInfo* recordClass = RecordClass ? RecordClass : SpecmasterClass(FamilyName);
  if (!recordClass) throw ENoSpecType(FamilyName);
  FScratch = createAs<TBaseSpecMasterEntry>(*recordClass);
  FEditors = std::make_unique<TComponentPropertyEditor>();
  FEditors->AddInstance(*FScratch);
}

ZOR_DEFINE_CLASS(TSpecMasterLists, TMoxPersistList) {}

TSpecMasterLists::TSpecMasterLists() : TMoxPersistList(true) {
  // One list per family, in SpecmasterTypes order, with its name and record class set beforehand.
  for (const TSpecmasterType& t : SpecmasterTypes()) {
    auto list = std::make_unique<TBaseSpecMasterList>();
    list->FamilyName = t.Name;
    list->RecordClass = t.RecordClass;
    Add(std::move(list));
  }
}

int TSpecMasterLists::FamilyIndex(std::string_view name) const {
  for (int i = 0; i < Count(); ++i)
    if (sameText(Family(i)->FamilyName, name)) return i;
  return -1;
}

// ---- chosen fields ----------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TSpecFields, TMoxPersistent) {
  b.prop("Name", &TSpecFields::Name, &TSpecFields::SetName);
  b.prop("Fields", &TSpecFields::Fields, &TSpecFields::SetFields);
}

// Rebuilds AvailableFields from every property the family class publishes; an unknown name leaves
// it empty.
void TSpecFields::SetName(const std::string& v) {
  FName = v;
  AvailableFields.Clear();
  if (const ClassInfo* ci = SpecmasterClass(v))
    for (const std::string& n : propertyNames(*ci)) AvailableFields.Add(n);
}

// The first pass runs backwards so deletions don't shift unvisited items, and it drops chosen
// fields the family doesn't publish (all of them for an unknown family). The second pass removes
// each chosen field from AvailableFields, which SetName must have filled.
void TSpecFields::Prune() {
  const ClassInfo* ci = SpecmasterClass(FName);
  for (int i = FFields->Count() - 1; i >= 0; --i)
    if (!ci || !ci->findProp(FFields->Strings(i))) FFields->Delete(i);
  for (int i = 0; i < FFields->Count(); ++i) {
    const int a = AvailableFields.IndexOf(FFields->Strings(i));
    if (a >= 0) AvailableFields.Delete(a);
  }
}

// Copies AvailableFields as it stands instead of rebuilding it through SetName.
void TSpecFields::Assign(const TPersistent& source) {
  const auto* s = dynamic_cast<const TSpecFields*>(&source);
  if (!s) return TMoxPersistent::Assign(source);
  FName = s->FName;
  FFields->Assign(*s->FFields);
  AvailableFields.Assign(s->AvailableFields);
}

ZOR_DEFINE_CLASS(TSpecFieldsList, TMoxPersistList) {}

int TSpecFieldsList::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i)
    if (sameText(Item(i)->Name(), name)) return i;
  return -1;
}

TSpecFields* TSpecFieldsList::FindByName(std::string_view name) const {
  const int i = IndexOfName(name);
  return i >= 0 ? Item(i) : nullptr;
}

// The reference is taken before ownership passes to the list; the object itself does not move.
TSpecFields& TSpecFieldsList::AddFamily(const std::string& name) {
  auto f = std::make_unique<TSpecFields>();
  f->SetName(name);
  TSpecFields& ref = *f;
  Add(std::move(f));
  return ref;
}

void TSpecFieldsList::Assign(const TPersistent& source) {
  const auto* s = dynamic_cast<const TSpecFieldsList*>(&source);
  if (!s) return TMoxPersistList::Assign(source);
  // Checked before Clear, which would otherwise empty the source.
  if (s == this) return;
  Clear();
  for (int i = 0; i < s->Count(); ++i) {
    auto f = std::make_unique<TSpecFields>();
    f->Assign(*s->Item(i));
    Add(std::move(f));
  }
}

// ---- the component ----------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TSpecMasters, TComponent) {
  b.prop("DisplayNullFields", &TSpecMasters::DisplayNullFields);
  b.prop("UseDisplayName", &TSpecMasters::UseDisplayName);
  b.prop("SpecFields", &TSpecMasters::SpecFields, &TSpecMasters::SetSpecFields);
}

TSpecMasters::TSpecMasters(TComponent* owner)
    : TComponent(owner),
      FSpecFields(std::make_unique<TSpecFieldsList>()),
      FLists(std::make_unique<TSpecMasterLists>()) {}

void TSpecMasters::Loaded() {
  // Order matters: the base Loaded runs first, then each missing family gets a fields entry and
  // every entry is pruned, and only then are files loaded.
  TComponent::Loaded();
  for (const TSpecmasterType& t : SpecmasterTypes())
    if (FSpecFields->IndexOfName(t.Name) < 0) FSpecFields->AddFamily(t.Name);
  for (int i = 0; i < FSpecFields->Count(); ++i) FSpecFields->Item(i)->Prune();

  // An empty Folder means CommonFilesRoot; family FlexCoax then looks for FlexCoax.dat through
  // resolveDataFile.
  const std::string folder = Folder.empty() ? CommonFilesRoot() : normalizeFolder(Folder);
  for (int i = 0; i < FLists->Count(); ++i) {
    TBaseSpecMasterList& list = *FLists->Family(i);
    const std::string wanted = folder + list.FamilyName + ".dat";
    const std::string file = resolveDataFile(wanted);
    try {
      // An empty result from resolveDataFile means no file, and the family's list stays empty.
      if (folder.empty() || file.empty()) continue;  // a family without a file stays empty
      list.LoadFamily(file);
      list.MakeScratch();
    } catch (const std::exception& e) {
      if (OnLoadError) OnLoadError(this, e.what());
    }
  }
}

bool TSpecMasters::HasSpec(const TBaseLOMEntry& entry) const {
  // True only when the entry's Specmaster names a known family whose list holds its part number,
  // current or old.
  const int f = FLists->FamilyIndex(entry.Specmaster());
  return f >= 0 && FLists->Family(f)->IndexOfPart(entry.GetPartNo()) >= 0;
}

void registerSpecMasterClasses() {
  registerClasses<TBaseSpecMasterEntry, TMWAnts, TCoaxConnData, TFlexCoaxData, TFlexEW, TQZPSpec,
                  TBaseSpecMasterList, TSpecMasterLists, TSpecFields, TSpecFieldsList,
                  TSpecMasters>();
}

}  // namespace zor
