// Data sets over objects in memory: the rows of TBaseListDataset are the items of a persistent
// list and its fields their published properties; TQuoteDataset adds the quote operations;
// TAttachPropDataSet shows one object as a one-row data set. Plain models: a GUI adapter maps
// them onto its item views.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalog/availability.h"
#include "persist/property_editor.h"
#include "quote/copy_controller.h"
#include "quote/quote_list.h"

namespace zor {

class TLOMNodeData;
class TAddChargesData;

enum class TFieldType : std::uint8_t { ftInteger, ftString, ftDateTime, ftFloat, ftMemo, ftWideString, ftLargeint };

/// One field of a data set: a published property of the row object.
struct TFieldDef {
  std::string Name;
  TFieldType DataType = TFieldType::ftString;
  int Size = 0;
  bool ReadOnly = false;
  bool Required = false;
  bool Currency = false;  // a float shown as a money amount
};

/// One field with its place in the current row.
struct TField {
  TFieldDef Def;
  std::unique_ptr<TRTTIPropertyEditor> Editor;  // over the row object's property of that name
  std::string Text;                               // string and memo fields
  std::int64_t Ordinal = 0;                       // integer fields
  double Number = 0;                              // float and date-time fields
};

/// The outcome of fetching a row.
enum class TGetResult : std::uint8_t { grOK, grBOF, grEOF, grError };
enum class TGetMode : std::uint8_t { gmCurrent, gmNext, gmPrior };

/// A data set whose rows are the items of a persistent list, read and written through one
/// template object.
class TBaseListDataset : public TComponent {
  ZOR_CLASS(TBaseListDataset)
  explicit TBaseListDataset(TComponent* owner = nullptr) : TComponent(owner) {}
  /// Saves the remembered field names (errors ignored: they are a preference).
  ~TBaseListDataset() override;
  /// Reads the remembered field names.
  void Loaded() override;

  int StringWidth = 128;
  bool AutoCalcFields = true;
  char Delimiter = 0;
  /// Field names the user chose to copy, remembered between runs.
  TClipStrings ClipFields;
  /// Fires after a field was written, with the field's text before and after.
  std::function<void(const TField& field, const std::string& oldText, const std::string& newText)>
      OnFieldChanging;
  std::function<void(TBaseListDataset& sender, const TField& field)> OnFieldChanged;

  /// Fields this data set shows (as a form declares them); none means one per property.
  void DeclareFields(std::vector<TFieldDef> defs) { FDeclared = std::move(defs); }
  /// The default field definitions made from the template's published properties.
  std::vector<TFieldDef> DefaultFieldDefs() const;

  void Open();
  void Close();
  bool Active() const { return FActive; }
  const std::vector<TField>& Fields() const { return FFields; }
  /// The field of that name (case-insensitive), or nullptr.
  TField* FindField(std::string_view name);

  virtual int RecordCount() const;
  int CurrentRow() const { return FCurrentRow; }
  void First() { FCurrentRow = -1; }
  void Last() { FCurrentRow = RecordCount(); }
  /// Moves the cursor (next, prior) or re-reads the current row into the fields.
  TGetResult GetRecord(TGetMode mode);
  /// 1-based record number, -1 before the first row.
  int RecNo() const { return FCurrentRow >= 0 ? FCurrentRow + 1 : -1; }
  void SetRecNo(int n);
  int Bookmark() const { return FCurrentRow; }
  /// Fails with "Bookmark <n> not found!" outside the list.
  void GotoBookmark(int bookmark);
  /// Removes (and frees) the current row's item.
  virtual void Delete();

  /// Writes a value into the current row: straight into the row's object, then the events.
  void SetFieldText(std::string_view name, const std::string& text);
  void SetFieldOrdinal(std::string_view name, std::int64_t value);
  void SetFieldNumber(std::string_view name, double value);

protected:
  /// The object every row is read through and the list whose items are the rows.
  TPersistent* FTemplate = nullptr;
  TMoxPersistList* FList = nullptr;
  /// Whether rows are copied through the template (list data sets) or are the object itself.
  virtual bool CopiesRows() const { return true; }
  void fetchRow();

private:
  void buildFields();
  void writeField(TField& f, const std::function<void(TField&)>& write);
  TField& fieldOrFail(std::string_view name);
  std::vector<TFieldDef> FDeclared;
  std::vector<TField> FFields;
  int FCurrentRow = -1;
  bool FActive = false;
};

/// The quote as a data set, with the operations that fill, load, save and clear it.
/// An open the user cancelled on the way (in the availability wizard): nothing changed, and
/// nothing needs to be said.
class EOpenCancelled : public EMoxException {
public:
  EOpenCancelled() : EMoxException("The open was cancelled.") {}
};

class TQuoteDataset : public TBaseListDataset {
  ZOR_CLASS(TQuoteDataset)
  explicit TQuoteDataset(TComponent* owner = nullptr);
  ~TQuoteDataset() override;

  TAddChargesData* AddCharges = nullptr;
  TLOMNodeData* LOMNodeData = nullptr;
  std::string DiscountSchedule;
  bool MakeCopies = true;
  bool CheckAvailability = false;
  /// The availability table the check after loading a quote reads (not owned).
  TAvailabilityCodes* Availability = nullptr;
  std::function<void(TLOMEntry& entry)> OnNewEntry;
  std::function<void(TQuoteDataset& sender)> OnDataClear;

  TLOMQuoteList& QuoteList() const { return *FQuoteList; }
  TLOMQuoteList* GetQuoteList() const { return FQuoteList.get(); }
  /// The quote list is owned: writing the property does nothing.
  void SetQuoteList(TLOMQuoteList*) {}
  int RecordCount() const override { return FQuoteList->Count(); }

  /// Adds each catalog entry not yet quoted (group, option flag, quantity 1) and, for every
  /// entry, its additional charge when that is not quoted yet.
  void AddParts(const std::vector<const TLOMEntry*>& parts, const std::string& group, bool option);
  /// The quote entry made from the catalog part, or nullptr when the catalog lacks it or the
  /// quote holds it already.
  TLOMQuoteEntry* AddPart(std::string_view partNo);
  /// Every quoted part takes the catalog's current discount.
  void RefreshDiscounts();
  /// Loads the quotation file (through the quotation file's one load path), takes its schedule
  /// and, with Availability and CheckAvailability set, runs the availability check on it: the
  /// caller's choose (the availability wizard, over the caller's window) picks the replacements;
  /// without one the check changes nothing. A check the user cancels cancels the open: the
  /// quote is as it was before, and EOpenCancelled is thrown.
  void LoadQuote(const std::string& fileName, const TAvailabilityWizardRun& choose = {});
  /// Saves the quote with the data set's schedule through the quotation file's one save path.
  void SaveQuote(const std::string& fileName);
  virtual void ClearQuote();
  /// Appends a copy of every entry of list whose part number is not quoted yet.
  virtual void MergeList(const TLOMQuoteList& list);
  /// The current row: quantity, part number, description, price and total, tab-separated.
  virtual std::string RowText() const;
  void Delete() override;
  void Notification(TComponent* component, TOperation operation) override;

private:
  std::unique_ptr<TLOMQuoteEntry> FTemplateEntry;
  std::unique_ptr<TLOMQuoteList> FQuoteList;
};

/// One object, found from a component and a property path, as a one-row data set.
class TAttachPropDataSet : public TBaseListDataset {
  ZOR_CLASS(TAttachPropDataSet)
  using TBaseListDataset::TBaseListDataset;
  /// Attaches the component itself (empty path) or the object at the dotted property path. A
  /// path that names no property leaves the data set without an object.
  void Attach(TComponent* component, const std::string& path);
  TPersistent* Object() const { return FTemplate; }
  int RecordCount() const override { return FTemplate ? 1 : 0; }
  /// Clears the attached record.
  void ClearObject();

protected:
  bool CopiesRows() const override { return false; }
};

}  // namespace zor
