/*
 * Shows a list of objects as a record-style data set whose fields are the properties of one
 * template object, each read and written through a property editor. Moving to a row copies that
 * row into the template when rows are copied, then fills every field from it. A field write copies
 * the template back to the row at once. TQuoteDataset applies this to a quote with catalog
 * additions, charge lines, availability-checked loading and saving. TAttachPropDataSet uses an
 * object reached by a property path. Most list changes close the data set and reopen it, so the
 * fields are rebuilt.
 */
#include "quote/list_dataset.h"

#include "catalog/add_charges.h"
#include "catalog/lom_node_data.h"
#include "catalog/money.h"
#include "quote/quotation_file.h"
#include "quote/quote_availability.h"

namespace zor {

// ---- TBaseListDataset -------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TBaseListDataset, TComponent) {
  b.prop("StringWidth", &TBaseListDataset::StringWidth);
  b.prop("AutoCalcFields", &TBaseListDataset::AutoCalcFields).dflt(true);
  b.prop("Delimiter", &TBaseListDataset::Delimiter);
  b.prop("ClipFields", &TBaseListDataset::ClipFields);
}

TBaseListDataset::~TBaseListDataset() {
  try {
    ClipFields.SaveToFile();
  } catch (...) {
    // A remembered field list is a preference; losing it costs the user one choice.
  }
}

// The field list is read only after the streamed properties, its file name among them, are in
// place.
void TBaseListDataset::Loaded() {
  TComponent::Loaded();
  ClipFields.LoadFromFile();
}

// Gives one definition per readable property, and none without a template. A string with a
// declared maximum gets 255 whatever that maximum is, and other strings get StringWidth. Only
// classes derived from TStringList become memos.
std::vector<TFieldDef> TBaseListDataset::DefaultFieldDefs() const {
  std::vector<TFieldDef> defs;
  if (!FTemplate) return defs;
  for (const PropInfo* p : FTemplate->classInfo().props()) {
    if (!p->hasGetter()) continue;
    const TypeInfo& t = *p->type;
    TFieldDef d;
    d.Name = p->name;
    switch (t.kind) {
      case TypeKind::Integer: d.DataType = TFieldType::ftInteger; d.Size = 4; break;
      case TypeKind::Enumeration: d.DataType = TFieldType::ftString; d.Size = 255; break;
      case TypeKind::Float:
        d.DataType = t.dateTime ? TFieldType::ftDateTime : TFieldType::ftFloat;
        d.Size = 8;
        break;
      case TypeKind::String:
        d.DataType = TFieldType::ftString;
        d.Size = t.maxLength > 0 ? 255 : StringWidth;
        break;
      case TypeKind::Int64: d.DataType = TFieldType::ftLargeint; d.Size = 8; break;
      case TypeKind::Class:
        if (!t.classType || !t.classType->inheritsFrom(TStringList::staticClassInfo())) continue;
        d.DataType = TFieldType::ftMemo;
        d.Size = 4;
        break;
      default: continue;  // characters, sets, events and other objects get no field
    }
    defs.push_back(std::move(d));
  }
  return defs;
}

void TBaseListDataset::buildFields() {
  FFields.clear();
  if (!FTemplate) return;
  // Declared definitions replace the defaults as soon as there is one; each field's editor is
  // bound to the template object.
  for (TFieldDef& def : FDeclared.empty() ? DefaultFieldDefs() : FDeclared) {
    const PropInfo* p = FTemplate->classInfo().findProp(def.Name);
    if (!p) {
      // A declared name the template lacks clears every field before throwing, so no partial field
      // set remains.
      FFields.clear();
      throw EMoxException("Initialize");
    }
    TField f;
    f.Def = def;
    f.Editor = CreateEditor(*FTemplate, *p);
    FFields.push_back(std::move(f));
  }
}

void TBaseListDataset::Open() {
  // A second open does nothing; a real one rebuilds the fields and starts before the first row.
  if (FActive) return;
  buildFields();
  FCurrentRow = -1;
  FActive = true;
}

void TBaseListDataset::Close() {
  FFields.clear();
  FCurrentRow = -1;
  FActive = false;
}

TField* TBaseListDataset::FindField(std::string_view name) {
  for (TField& f : FFields)
    if (sameText(f.Def.Name, name)) return &f;
  return nullptr;
}

TField& TBaseListDataset::fieldOrFail(std::string_view name) {
  TField* f = FindField(name);
  if (!f) throw EMoxException("Field '" + std::string(name) + "' not found");
  return *f;
}

int TBaseListDataset::RecordCount() const { return FList ? FList->Count() : 0; }

namespace {
// Integers use the ordinal value, floats and date-times the float value, memos the property's
// object on row, and everything else, enumerations included, the editor text.
void readField(TField& f, TPersistent& row) {
  switch (f.Def.DataType) {
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint: f.Ordinal = f.Editor->GetOrdValue(); break;
    case TFieldType::ftFloat:
    case TFieldType::ftDateTime: f.Number = f.Editor->GetFloatValue(); break;
    case TFieldType::ftMemo: {
      // Memo fields show the list's text; writing to them does not change the object.
      const PropInfo* p = f.Editor->GetPropInfo();
      TObject* list = p && p->getObj ? p->getObj(row) : nullptr;
      // No object getter, or an object that is not a string list, gives empty text.
      f.Text = list && list->Is<TStringList>() ? static_cast<TStringList*>(list)->Text() : "";
      break;
    }
    default: f.Text = f.Editor->GetValue(); break;
  }
}
}  // namespace

void TBaseListDataset::fetchRow() {
  if (!FTemplate) return;
  // Every editor is bound to the template, so a copying data set first assigns the current item
  // into it, and FCurrentRow must then name an existing row.
  if (CopiesRows()) FTemplate->Assign(*FList->Items(FCurrentRow));
  for (TField& f : FFields) readField(f, *FTemplate);
}

TGetResult TBaseListDataset::GetRecord(TGetMode mode) {
  const int count = RecordCount();
  // An empty list fails every mode. Next from row -1 goes to row 0. With 3 rows, next at row 2
  // gives grEOF and prior at row 0 gives grBOF, neither moving nor fetching.
  if (count == 0) return TGetResult::grError;
  switch (mode) {
    case TGetMode::gmCurrent:
      if (FCurrentRow < 0 || FCurrentRow >= count) return TGetResult::grError;
      break;
    case TGetMode::gmNext:
      if (FCurrentRow >= count - 1) return TGetResult::grEOF;
      ++FCurrentRow;
      break;
    case TGetMode::gmPrior:
      if (FCurrentRow < 1) return TGetResult::grBOF;
      --FCurrentRow;
      break;
  }
  fetchRow();
  return TGetResult::grOK;
}

void TBaseListDataset::SetRecNo(int n) {
  // Record numbers are 1-based, and one out of range is ignored without error.
  if (n < 1 || n > RecordCount()) return;
  FCurrentRow = n - 1;
  fetchRow();
}

void TBaseListDataset::GotoBookmark(int bookmark) {
  if (bookmark < 0 || bookmark >= RecordCount())
    throw EMoxException("Bookmark " + std::to_string(bookmark) + " not found!");
  FCurrentRow = bookmark;
  fetchRow();
}

void TBaseListDataset::Delete() {
  if (!FList || FCurrentRow < 0 || FCurrentRow >= FList->Count()) return;
  FList->Delete(FCurrentRow);
  // The following row moves into the slot. Deleting the last row steps back one, so deleting row 2
  // of 3 leaves row 1 current. Emptying the list leaves row -1 with nothing fetched.
  if (FCurrentRow >= FList->Count()) --FCurrentRow;
  if (FCurrentRow >= 0) fetchRow();
}

void TBaseListDataset::writeField(TField& f, const std::function<void(TField&)>& write) {
  if (FCurrentRow < 0 || FCurrentRow >= RecordCount())
    throw EMoxException("No current record");
  TPersistent* item = CopiesRows() ? FList->Items(FCurrentRow) : nullptr;
  // The row is loaded into the template so the edit applies to its values; without row copying the
  // write goes straight to the template.
  if (item) FTemplate->Assign(*item);
  const std::string oldText = f.Editor->GetValue();
  write(f);
  // The change reaches the row's object at once, without a post.
  if (item) item->Assign(*FTemplate);
  const std::string newText = f.Editor->GetValue();
  // The cached value is re-read. OnFieldChanging then gets the old and new texts after the new
  // value is already stored, and OnFieldChanged follows.
  readField(f, *FTemplate);
  if (OnFieldChanging) OnFieldChanging(f, oldText, newText);
  if (OnFieldChanged) OnFieldChanged(*this, f);
}

// An unknown name throws from fieldOrFail before any write; the three setters differ only in the
// editor call.
void TBaseListDataset::SetFieldText(std::string_view name, const std::string& text) {
  writeField(fieldOrFail(name), [&](TField& f) { f.Editor->SetValue(text); });
}

void TBaseListDataset::SetFieldOrdinal(std::string_view name, std::int64_t value) {
  writeField(fieldOrFail(name), [&](TField& f) { f.Editor->SetOrdValue(value); });
}

void TBaseListDataset::SetFieldNumber(std::string_view name, double value) {
  writeField(fieldOrFail(name), [&](TField& f) { f.Editor->SetFloatValue(value); });
}

// ---- TQuoteDataset ----------------------------------------------------------------------------

ZOR_DEFINE_CLASS(TQuoteDataset, TBaseListDataset) {
  b.prop("DiscountSchedule", &TQuoteDataset::DiscountSchedule).stored(false);
  b.prop("MakeCopies", &TQuoteDataset::MakeCopies).dflt(true);
  b.prop("CheckAvailability", &TQuoteDataset::CheckAvailability).dflt(false);
  b.prop("QuoteList", &TQuoteDataset::GetQuoteList, &TQuoteDataset::SetQuoteList).stored(false);
}

TQuoteDataset::TQuoteDataset(TComponent* owner)
    : TBaseListDataset(owner),
      FTemplateEntry(std::make_unique<TLOMQuoteEntry>()),
      FQuoteList(std::make_unique<TLOMQuoteList>()) {
  // The base class's template and list pointers refer to these owned objects.
  FTemplate = FTemplateEntry.get();
  FList = FQuoteList.get();
}

TQuoteDataset::~TQuoteDataset() { Close(); }

void TQuoteDataset::Notification(TComponent* component, TOperation operation) {
  TBaseListDataset::Notification(component, operation);
  // Each reference to a removed component is cleared; Availability is compared by address.
  if (operation != TOperation::opRemove) return;
  if (component == LOMNodeData) LOMNodeData = nullptr;
  if (component == AddCharges) AddCharges = nullptr;
  if (static_cast<void*>(component) == static_cast<void*>(Availability)) Availability = nullptr;
}

void TQuoteDataset::AddParts(const std::vector<const TLOMEntry*>& parts, const std::string& group,
                             bool option) {
  Close();
  TLOMQuoteList& quote = *FQuoteList;
  // One change for the views: they hear of the new entries with their group and quantity set.
  const TQuoteUpdate update(quote);
  for (const TLOMEntry* part : parts) {
    // A part already quoted is not added again but still gets its charge line. A new entry takes
    // the group, the option flag and quantity 1, and the group also becomes its product category
    // when it has none.
    if (!quote.ContainsPartNo(part->GetPartNo())) {
      TLOMQuoteEntry* e = quote.AddFromCatalog(*part);
      e->SetGroup(group);
      e->FOption = option;
      e->SetQuantity(1);
      if (e->GetProdCat().empty()) e->SetProdCat(group);
      if (OnNewEntry) OnNewEntry(*e);
    }
    if (!AddCharges) continue;
    if (TLOMQuoteEntry* e = AddChargeLine(quote, AddCharges->List(), part->GetPartNo(), group)) {
      if (e->GetProdCat().empty()) e->SetProdCat(group);
      if (OnNewEntry) OnNewEntry(*e);
    }
  }
  // Totals are recalculated only when the quote has entries.
  if (quote.Count() > 0) quote.Recalculate();
  Open();
}

TLOMQuoteEntry* TQuoteDataset::AddPart(std::string_view partNo) {
  if (!LOMNodeData) return nullptr;
  const int i = LOMNodeData->IndexOfPartNo(partNo);
  // Unlike AddParts, this sets no group or quantity, recalculates nothing and leaves the data set
  // open.
  if (i < 0 || FQuoteList->ContainsPartNo(partNo)) return nullptr;
  return FQuoteList->AddFromCatalog(*LOMNodeData->PartList().Entry(i));
}

void TQuoteDataset::RefreshDiscounts() {
  if (!LOMNodeData) return;
  for (int i = 0; i < FQuoteList->Count(); ++i) {
    TLOMQuoteEntry* e = FQuoteList->Item(i);
    const int c = LOMNodeData->IndexOfPartNo(e->GetPartNo());
    // Entries the catalog lacks keep their discount; totals are not recalculated.
    if (c >= 0) e->SetDiscount(LOMNodeData->PartList().Entry(c)->Discount());
  }
}

void TQuoteDataset::LoadQuote(const std::string& fileName, const TAvailabilityWizardRun& choose) {
  Close();
  const bool check = Availability && CheckAvailability;
  // The wizard's Cancel takes the user back to the quote they had, so it is kept until then.
  TLOMQuoteList before;
  // The old list is copied only when a check will run, since only its Cancel restores it.
  if (check) before.Assign(*FQuoteList);
  const std::string schedule = DiscountSchedule;
  try {
    LoadQuotation(*FQuoteList, fileName);
    DiscountSchedule = FQuoteList->DiscountSchedule;
    if (check &&
        CheckQuoteAvailability(*FQuoteList, *Availability, choose,
                               AddCharges ? &AddCharges->List() : nullptr) == TAvailabilityCheck::Cancelled) {
      FQuoteList->Assign(before);
      DiscountSchedule = schedule;
      throw EOpenCancelled();
    }
  } catch (...) {
    // Any failure, the cancel included, reopens the data set before the exception passes on.
    Open();  // the quote is as it was
    throw;
  }
  FQuoteList->Recalculate();
  Open();
}

void TQuoteDataset::SaveQuote(const std::string& fileName) {
  // The data set's schedule is put into the list first, so the file carries it.
  FQuoteList->DiscountSchedule = DiscountSchedule;
  SaveQuotation(*FQuoteList, fileName);
}

void TQuoteDataset::ClearQuote() {
  Close();
  FQuoteList->Clear();
  // OnDataClear runs while the data set is closed and the list is already empty.
  if (OnDataClear) OnDataClear(*this);
  Open();
}

void TQuoteDataset::MergeList(const TLOMQuoteList& list) {
  Close();
  {
    const TQuoteUpdate update(*FQuoteList);
    for (int i = 0; i < list.Count(); ++i) {
      const TLOMQuoteEntry* e = list.Item(i);
      if (!FQuoteList->ContainsPartNo(e->GetPartNo())) FQuoteList->AddCopy(*e);
    }
  }
  Open();
}

std::string TQuoteDataset::RowText() const {
  if (CurrentRow() < 0 || CurrentRow() >= FQuoteList->Count()) return {};
  const TLOMQuoteEntry* e = FQuoteList->Item(CurrentRow());
  return std::to_string(e->Quantity()) + "\t" + e->GetPartNo() + "\t" + std::string(e->Desc()) + "\t" +
         MoneyTextWithCurrency(e->GetPrice()) + "\t" + MoneyTextWithCurrency(e->GetTotal());
}

void TQuoteDataset::Delete() {
  TBaseListDataset::Delete();
  // Totals are recalculated even when no row was removed.
  FQuoteList->Recalculate();
}

// ---- TAttachPropDataSet -----------------------------------------------------------------------

ZOR_DEFINE_CLASS(TAttachPropDataSet, TBaseListDataset) {}

void TAttachPropDataSet::Attach(TComponent* component, const std::string& path) {
  Close();
  FTemplate = nullptr;
  if (!component) return;
  // Only spaces are trimmed. Each dot-separated segment must name a class property with an object
  // getter, or the walk ends with no object. "A.B" takes property B of A's object, and an empty
  // path makes the component itself the template. The data set stays closed.
  std::string_view rest = path;
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  TObject* obj = component;
  while (obj && !rest.empty()) {
    const std::size_t dot = rest.find('.');
    const PropInfo* p = obj->classInfo().findProp(rest.substr(0, dot));
    obj = p && p->kind() == TypeKind::Class && p->getObj ? p->getObj(*obj) : nullptr;
    rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
  }
  // A path that names no property ("No property by that name") leaves the data set empty.
  if (obj && obj->Is<TPersistent>()) FTemplate = static_cast<TPersistent*>(obj);
}

void TAttachPropDataSet::ClearObject() {
  Close();
  // Only a TMoxPersistent template is cleared, yet the data set reopens in every case, with no
  // fields when nothing is attached.
  if (FTemplate && FTemplate->Is<TMoxPersistent>()) static_cast<TMoxPersistent*>(FTemplate)->Clear();
  Open();
}

}  // namespace zor
